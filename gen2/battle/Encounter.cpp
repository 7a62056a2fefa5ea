// Random encounters after a step, and the request that starts every battle.
#include "gen2/TOrvane2.h"
#include "shell/Random.h"
#include "shell/Settings.h"

bool TOrvane2::CheckRandomEncounter() {
  if (!EncountersOn || !Map.HasMap()) return false;
  const uint8_t chip = Map.GetMapChip(Player.X, Player.Y);
  const uint8_t weight = Map.EncounterWeights[chip];
  if (weight == 0) return false;
  EncounterSum = static_cast<uint8_t>(EncounterSum + weight);
  const int r = Random(5);
  const int threshold = (r + 7) * Map.MapData->Header().EncounterRate / 8;
  if (threshold >= EncounterSum) return false;
  EncounterSum = 0;
  // The player stands inside the map after every step; outside it there are no areas.
  if (!Map.MapData->Inside(Player.X, Player.Y)) return false;
  const TMapArea& area = Map.MapData->AreaAt(Player.X, Player.Y);
  bool any = false;
  for (uint8_t g : area.Groups) any = any || g != 255;
  if (!any) return false;
  uint8_t group = 255;
  while (group == 255) group = area.Groups[Random(8)];
  RequestBattle(group, Map.BattleBackgrounds[chip], 1, 0);
  return true;
}

void TOrvane2::RequestBattle(uint8_t group, uint16_t background, uint8_t playMusic, uint8_t lossAllowed) {
  CloseMessageWindow();
  BattleGroup = group;
  BattleBackground = background;
  LossAllowed = lossAllowed ? 1 : 0;
  if (playMusic) PlayEventBGM(Player.BattleBGM, false);
  BattleRequest = 1;
  AutoBattle = 0;
  TranslucentWindows = 0;
}
