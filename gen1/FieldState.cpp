// The player's place, the view range and the events' pages on the field.
#include "gen1/TOrvane1.h"
#include "shell/Settings.h"

namespace {

constexpr int KTriggerAuto = 2;

// Rounds down, where plain division rounds towards zero. ScrollX goes negative when a step wraps
// round to the world's column 0: at -600, (-600 + 16) / 32 must give column -19, not -18.
int FloorDiv(int64_t a, int b) {
  int64_t q = a / b;
  if (a % b != 0 && a < 0) --q;
  return static_cast<int>(q);
}

}  // namespace

TO1EventFile* TOrvane1::EventFileAt(uint8_t n) {
  return n < EventFiles.size() ? &EventFiles[n] : nullptr;
}

// Drops a step in progress and snaps the view to the whole map screen around the cell. Event pages
// stay as they are, so EnterField refreshes them afterwards.
void TOrvane1::SetPlayerPosition(int32_t pos) {
  PlayerPos = pos;
  StepX = StepY = 0;
  ScrollX = (PosX(pos) / KScreenWidth) * 640;
  ScrollY = (PosY(pos) / KScreenHeight) * 384 - 8;
  Screen = ScreenOfXY(pos);
  EventFile = EventFileOfXY(pos);
  if (DebugMode > 1) ShowMapCaption();
}

void TOrvane1::UpdatePlayerPicture() {
  uint8_t picture = 0;
  if (Riding == 1)
    picture = StartData.ShipPicture;
  else if (Riding == 2)
    picture = StartData.Vehicle2Picture;
  else if (PartyCount > 0 && Party[0] < CharacterData.size())
    picture = CharacterData[Party[0]].Picture;
  if (picture == PlayerPicture) return;
  LoadCharaSprite(PlayerSprite, picture);
  PlayerPicture = picture;
}

// A column showing 16 pixels or fewer at either edge is left out. At rest with ScrollX 0 and
// ScrollY -8, the range is columns 0 to 19 and rows 0 to 11.
void TOrvane1::UpdateViewRange() {
  ViewLeft = static_cast<int16_t>(FloorDiv(int64_t{ScrollX} + 16, 32));
  ViewRight = static_cast<int16_t>(FloorDiv(int64_t{ScrollX} + 623, 32));
  ViewTop = static_cast<int16_t>(FloorDiv(int64_t{ScrollY} + 16, 32));
  ViewBottom = static_cast<int16_t>(FloorDiv(int64_t{ScrollY} + 383, 32));
}

// A number outside the table reads as set, so a page condition on it holds.
bool TOrvane1::GetFlag(int n) const {
  return n < 0 || n >= static_cast<int>(Flags.size()) || Flags[static_cast<std::size_t>(n)] != 0;
}

int32_t TOrvane1::NeighbourPos(int32_t pos, int direction) const {
  if (direction < 1 || direction > 4) return pos;
  int x = PosX(pos) + KDirectionDX[direction], y = PosY(pos) + KDirectionDY[direction];
  if (x < 0) x += KWorldWidth;
  if (x >= KWorldWidth) x -= KWorldWidth;
  if (y < 0) y += KWorldHeight;
  if (y >= KWorldHeight) y -= KWorldHeight;
  return MakeWorldPos(x, y);
}

// Page 1 holds the home place. This also brings back events at page 0, which RefreshEventPages
// would skip.
void TOrvane1::ResetEventStates(int file) {
  if (file < 0 || file >= static_cast<int>(EventFiles.size())) return;
  TO1EventFile& f = EventFiles[static_cast<std::size_t>(file)];
  for (int i = 0; i < f.Count; ++i) {
    const TO1PageHeader h = f.Header(i, 1);
    TO1EventEntry& e = f.Events[static_cast<std::size_t>(i)];
    e.Pos = MapPosToXY(h.HomeScreen(), h.HomeCell());
    e.OffsetX = e.OffsetY = 0;
    e.Page = 1;
  }
}

// Picks the highest of pages 4 to 2 whose conditions all hold, else page 1. If page 4 asks for 500
// gold and page 2 for a set flag, a party with the flag and 300 gold gets page 2.
void TOrvane1::RefreshEventPages(uint16_t screen) {
  TO1EventFile* f = EventFileAt(EventFileOfScreen(screen));
  if (!f) return;
  for (int i = 0; i < f->Count; ++i) {
    TO1EventEntry& e = f->Events[static_cast<std::size_t>(i)];
    if (e.Page == 0 || f->Header(i, 1).HomeScreen() != screen) continue;
    uint8_t page = 1;
    for (int p = 4; p >= 2 && page == 1; --p) {
      const TO1PageHeader h = f->Header(i, p);
      bool any = false, all = true;
      if (h.ItemCondition() < 128) {
        any = true;
        all = all && HasItem(h.ItemCondition());
      }
      if (h.PartyCondition() != 0) {
        any = true;
        all = all && PartyHasMembers(h.PartyCondition());
      }
      if (h.FlagCondition() < 200) {
        any = true;
        all = all && GetFlag(h.FlagCondition());
      }
      if (h.GoldCondition() != 0 && h.GoldCondition() <= 9999) {
        any = true;
        all = all && Gold >= h.GoldCondition();
      }
      // A page without conditions is never picked; otherwise an empty page 4 would always win.
      if (any && all) page = static_cast<uint8_t>(p);
    }
    e.Page = page;
  }
}

// Must run before RefreshEventPages, which passes over page 0.
void TOrvane1::RestoreScreenEvents(uint16_t screen) {
  TO1EventFile* f = EventFileAt(EventFileOfScreen(screen));
  if (!f) return;
  for (int i = 0; i < f->Count; ++i) {
    TO1EventEntry& e = f->Events[static_cast<std::size_t>(i)];
    if (e.Page == 0 && f->Header(i, 1).HomeScreen() == screen) e.Page = 1;
  }
}

// Searches once round the file from start, so MapTick's RunningEvent + 1 tries the event that ran
// last after the others: with Count 3 and start 2, the order is 2, 0, 1.
int TOrvane1::FindAutoEvent(int start) {
  TO1EventFile* f = EventFileAt(EventFile);
  if (!f || f->Count <= 0) return -1;
  if (start < 0 || start >= f->Count) start = 0;
  for (int k = 0; k < f->Count; ++k) {
    const int i = (start + k) % f->Count;
    if (f->Events[static_cast<std::size_t>(i)].Page != 0 && f->Header(i, 1).HomeScreen() == Screen &&
        f->CurrentHeader(i).Trigger() == KTriggerAuto)
      return i;
  }
  return -1;
}
