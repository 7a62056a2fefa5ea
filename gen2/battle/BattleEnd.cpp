// The end of a battle: victory with its rewards, defeat, and the way back to the map or to the
// game over.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "gen2/MenuLayout.h"
#include "gen2/TOrvane2.h"
#include "platform/Encoding.h"
#include "screen/TMessageWindow.h"
#include "screen/TSelectWindow.h"
#include "shell/PaletteBuilders.h"
#include "shell/Random.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

namespace {

// Ends a battle in steps chained by hooks. BattleVictory or BattleDefeat stores the result,
// changes the party and shows a message, whose OnFinished leads to EndBattle. That copies the
// battle values back to the characters and fades to black. From there OnFadeEnd leads either to
// the game over or through RestoreMapAfterBattle and ResumeMapAfterBattle, so the map is put back
// while the screen is dark and moves again after it has faded in.
constexpr std::size_t CurrencyTerm = 11;
constexpr std::size_t VictoryTerm = 68;
constexpr std::size_t DefeatTerm = 69;
constexpr int32_t GameOverFadeSpeed = 32;
constexpr int32_t MapFadeSpeed = 64;

// Sums of up to five 32-bit rewards fit in 64 bits; what reaches the party stays a 32-bit value.
int32_t Saturate(int64_t v) {
  // The clamp works in 64 bits before the cast, so a sum of 3,000,000,000 becomes 2,147,483,647
  // instead of turning negative.
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void ShowBlack(TGameForm& form, int32_t speed) {
  TPaletteTable black;
  MakeSolidPalette(TRGBQuad{}, black);
  form.FadeTo(black, speed);
}

}  // namespace

// The event that started the battle reads the result as its wait state when it goes on.
void TOrvane2::ReportBattleResult(uint8_t result) {
  if (EventRunning) EventRun.WaitState = result;
}

// The result is needed twice: EndBattle reads the stored code to choose where to go, and a running
// event gets its own copy.
void TOrvane2::SetBattleResult(uint8_t result) {
  BattleResultCode = result;
  ReportBattleResult(result);
}

// Rewards are handed out at once while the text is being put together; the message merely reports
// them, so nothing depends on how far it has been read.
void TOrvane2::BattleVictory() {
  AutoBattle = 0;
  SetBattleResult(BattleResult::Won);
  std::string text = "\\>" + Terms[VictoryTerm] + "\\.\\.\r";
  int64_t expSum = 0, goldSum = 0;
  // A fallen enemy is still present and pays; one that fled is gone and pays nothing.
  for (const TBattleEnemy& e : BattleEnemies)
    if (e.Present) {
      expSum += Enemies[e.EnemyNumber].Exp;
      goldSum += Enemies[e.EnemyNumber].Gold;
    }
  const int32_t exp = Saturate(expSum), gold = Saturate(goldSum);
  if (exp > 0) {
    text += "\\>";
    // The experience is not divided: each surviving member receives the full sum, which is what
    // this word tells the player.
    if (PartyCount() > 1) text += SJ(u8"それぞれ");
    text += std::to_string(exp) + SJ(u8"の経験値を獲得");
    // The verb ending is added when no gold line follows; otherwise the sentence stops short and
    // runs on into the gold.
    if (gold <= 0) text += SJ(u8"した");
    text += SJ(u8"！") + std::string("\r");
  }
  if (gold > 0) text += SJ(u8"\\>お金を") + std::to_string(gold) + Terms[CurrencyTerm] + SJ(u8"手に入れた！");
  text += "\\!";
  Player.Gold = Saturate(int64_t{Player.Gold} + gold);

  bool levelLine = false;
  for (std::size_t p = 0; p < PartyCount(); ++p) {
    if (BattleMembers[p].HP <= 0) continue;
    const int c = Player.Party[p];
    const TCharacterData* member = Member(c);
    if (!member) continue;
    const TCharacterData& character = *member;
    // The level is copied because character refers to the live data, which AddExp changes. A gain
    // of several levels still gives one line.
    const uint8_t before = character.Level;
    AddExp(c, exp);
    if (character.Level > before) {
      if (!levelLine) text += "\\<\\/\\<\\/";
      levelLine = true;
      text += "\\<\\>" + character.Name + SJ(u8"はレベルアップ！\\!");
    }
  }

  for (const TBattleEnemy& e : BattleEnemies) {
    if (!e.Present) continue;
    const TEnemyData& d = Enemies[e.EnemyNumber];
    // One item at most is won per battle. An enemy whose roll is not below its DropRate, or whose
    // item AddItem refuses, passes the chance to the next one present.
    if (Random(100) >= d.DropRate || !AddItem(d.DropItem)) continue;
    if (!levelLine) text += "\\<\\/\\<\\/";
    text += "\\<\\>" + Items[d.DropItem].Name + SJ(u8"を手に入れた！\\!");
    break;
  }

  // Without a message window no OnFinished would ever come, so the battle is ended directly.
  if (!BattleMessageWindow) {
    EndBattle();
    return;
  }
  BattleMessageWindow->Clear();
  BattleMessageWindow->AddText(text);
  BattleMessageWindow->OnFinished = MakeHook<&TOrvane2::EndBattle>(this);
}

void TOrvane2::BattleDefeat() {
  AutoBattle = 0;
  SetBattleResult(BattleResult::Lost);
  const std::size_t count = PartyCount();
  // A defeat the event allows leaves one member standing.
  bool allDown = count > 0;
  // An empty party starts as false, which keeps the first battle slot from being raised for
  // nobody.
  for (std::size_t p = 0; p < count; ++p) allDown = allDown && BattleMembers[p].HP == 0;
  if (allDown) {
    // This changes the battle copy; EndBattle then carries HP 1 to the character and leaves the
    // Dead bit clear.
    BattleMembers[0].HP = 1;
    BattleMembers[0].Status &= static_cast<uint8_t>(~StatusBit::Dead);
  }
  if (!BattleMessageWindow) {
    EndBattle();
    return;
  }
  BattleMessageWindow->Clear();
  BattleMessageWindow->AddText(Terms[DefeatTerm] + "\\.\\!");
  BattleMessageWindow->OnFinished = MakeHook<&TOrvane2::EndBattle>(this);
}

void TOrvane2::EndBattle() {
  // Stepping stops here and starts again in ResumeMapAfterBattle, so no battle step runs during
  // the fades.
  Form.OnStep.Clear();
  for (std::size_t p = 0; p < PartyCount(); ++p) {
    const TBattleMember& m = BattleMembers[p];
    TCharacterData* member = Member(Player.Party[p]);
    if (!member) continue;
    TCharacterData& c = *member;
    // HP has to be copied before the status, because the Dead bit below is worked out from c.HP.
    c.HP = static_cast<int16_t>(static_cast<uint16_t>(m.HP));
    c.MP = static_cast<int16_t>(static_cast<uint16_t>(m.MP));
    // Poison and immobility outlast the battle; the other statuses end with it.
    c.Status = static_cast<uint8_t>((m.Status & (StatusBit::Poison | StatusBit::Immobile)) |
                                    (c.HP == 0 ? StatusBit::Dead : 0));
  }
  // A loss the event allows takes the same way back to the map as a victory, with the map's music
  // started again.
  if (BattleResultCode == BattleResult::Lost && !LossAllowed) {
    ShowBlack(Form, GameOverFadeSpeed);
    Form.OnFadeEnd = MakeHook<&TOrvane2::BattleGameOver>(this);
  } else {
    ShowBlack(Form, MapFadeSpeed);
    Form.OnFadeEnd = MakeHook<&TOrvane2::RestoreMapAfterBattle>(this);
    PlayEventBGM(CurrentBGM, false);
  }
  TranslucentWindows = WindowTranslucency > 0 ? 1 : 0;
}

// Runs once the screen is black, so the change of windows, surface and draw hook is not seen. The
// saved palette then brings the map into view.
void TOrvane2::RestoreMapAfterBattle(bool) {
  CloseBattleWindows();
  if (Form.DXDraw) Form.DXDraw->Surface().Fill(0);
  Form.OnDraw = MakeHook<&TOrvane2::DrawMap>(this);
  Form.BasePalette = SavedBasePalette;
  Form.FadeTo(SavedDisplayPalette, MapFadeSpeed);
  Form.OnFadeEnd = MakeHook<&TOrvane2::ResumeMapAfterBattle>(this);
}

void TOrvane2::ResumeMapAfterBattle(bool) {
  Form.OnStep = MakeHook<&TOrvane2::MapTick>(this);
  AutoStartCheck = 1;
}

// OnFadeEnd hands over a bool that GameOver is not given here, hence this small step between them.
void TOrvane2::BattleGameOver(bool) {
  GameOver();
}

// A new kind of battle window needs its line here too, or it would remain when the map is drawn
// again.
void TOrvane2::CloseBattleWindows() {
  CloseMessageWindow();
  menu::RemoveWindowRef(Form, BattleMessageWindow);
  menu::RemoveWindowRef(Form, BattleCommandWindow);
  menu::RemoveWindowRef(Form, BattleListWindow);
  menu::RemoveWindowRef(Form, EnemyNameWindow);
  menu::RemoveWindowRef(Form, PartyStatusWindow);
  menu::RemoveWindowRef(Form, EnemyTargetWindow);
  menu::RemoveWindowRef(Form, AllyTargetWindow);
  menu::RemoveWindowRef(Form, BattleNoticeWindow);
}
