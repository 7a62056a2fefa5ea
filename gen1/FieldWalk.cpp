// The field's tick and the player's input: steps with the view sliding into the next map screen,
// boarding and leaving the ship, and the events that a step, a bump or the confirm button start.
#include <algorithm>

#include "gen1/TOrvane1.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

namespace {

// Buttons 0 up, 1 down, 2 left, 3 right as directions.
constexpr int KButtonDirection[4] = {1, 3, 4, 2};

// The quadrant of the pointer around the centre of the player's sprite: a = below the rising
// diagonal, b = right of the falling one. The directions, in the order (no, no), (no, yes),
// (yes, no), (yes, yes).
int PointerDirection(const TOrvane1& e, int mouseX, int mouseY) {
  static constexpr int directions[4] = {4, 1, 3, 2};
  const int dx = mouseX - (PosX(e.PlayerPos) * 32 + e.StepX - e.ScrollX + 16);
  const int dy = mouseY - (PosY(e.PlayerPos) * 32 + e.StepY - e.ScrollY + 16);
  const bool a = dx + dy >= 0, b = dx - dy >= 0;
  return directions[(a ? 2 : 0) + (b ? 1 : 0)];
}

}  // namespace

void TOrvane1::MapTick() {
  if (UseMouse) {
    Form.PointerShape = EngineState == StateField
                            ? static_cast<uint8_t>(PointerDirection(*this, Form.MouseX, Form.MouseY))
                            : 0;
  }
  if (EngineState == StateField) {
    if (AutoCheckPending && !Form.DebugSkip && StepX == 0 && StepY == 0) {
      AutoCheckPending = false;
      const int event = FindAutoEvent(RunningEvent + 1);
      if (event >= 0) StartEvent(event);
    }
    if (EngineState == StateField) MoveEvents();
  }
  if (Animate) {
    ++AnimCounter;
    AnimFrame = AnimCounter % 20 >= 10 ? 1 : 0;
  }
  if (EngineState == StateEvent) RunEvent();
  UpdatePlayerStep();
  UpdateEventSteps();
  if (QuitRequested) Form.QuitGame();  // frees this engine: nothing may follow
}

void TOrvane1::UpdatePlayerStep() {
  auto onScreenX = [this] { return PosX(PlayerPos) * 32 + StepX - ScrollX; };
  auto onScreenY = [this] { return PosY(PlayerPos) * 32 + StepY - ScrollY; };
  const int oldX = onScreenX(), oldY = onScreenY();
  const int x = PosX(PlayerPos), y = PosY(PlayerPos);
  const bool moving = StepX != 0 || StepY != 0;
  // The view slides while a step crosses into another map screen: 20 pixels across for each
  // pixel of the step, 12 down.
  if (StepX < 0) {
    StepX = static_cast<int16_t>(std::min(StepX + StepSpeed, 0));
    if (x % KScreenWidth == 0) ScrollX = (x / KScreenWidth) * 640 + StepX * 20;
  } else if (StepX > 0) {
    StepX = static_cast<int16_t>(std::max(StepX - StepSpeed, 0));
    if (x % KScreenWidth == KScreenWidth - 1) ScrollX = (x / KScreenWidth) * 640 + StepX * 20;
  }
  if (StepY < 0) {
    StepY = static_cast<int16_t>(std::min(StepY + StepSpeed, 0));
    if (y % KScreenHeight == 0) ScrollY = (y / KScreenHeight) * 384 + StepY * 12 - 8;
  } else if (StepY > 0) {
    StepY = static_cast<int16_t>(std::max(StepY - StepSpeed, 0));
    if (y % KScreenHeight == KScreenHeight - 1) ScrollY = (y / KScreenHeight) * 384 + StepY * 12 - 8;
  }
  if (!moving) return;
  if (UseMouse) {
    // The pointer keeps its place beside the player.
    Form.MouseX = static_cast<int16_t>(std::clamp(Form.MouseX + onScreenX() - oldX, 0, 639));
    Form.MouseY = static_cast<int16_t>(std::clamp(Form.MouseY + onScreenY() - oldY, 0, 399));
  }
  if (StepX != 0 || StepY != 0) return;
  // Arrived.
  if (CanBoardShip(0)) {
    BoardShip();
    return;
  }
  int event = FindTouchEvent(0);
  if (event < 0) event = FindAutoEvent(0);
  if (event >= 0) StartEvent(event);
}

void TOrvane1::StartPlayerStep(int direction) {
  if (direction < 1 || direction > 4) return;
  const int32_t target = NeighbourPos(PlayerPos, direction);
  StepX = static_cast<int16_t>(-32 * KDirectionDX[direction]);
  StepY = static_cast<int16_t>(-32 * KDirectionDY[direction]);
  PlayerPos = target;
  const uint16_t oldScreen = Screen;
  Screen = ScreenOfXY(target);
  EventFile = EventFileOfXY(target);
  if (Screen != oldScreen) {
    StepSpeed = 2;
    RestoreScreenEvents(Screen);
    RefreshEventPages(Screen);
    if (DebugMode > 1) ShowMapCaption();
  } else {
    StepSpeed = 4;
  }
}

void TOrvane1::MapKey(uint8_t button, uint8_t state) {
  if (StepX != 0 || StepY != 0) return;
  if (button < 4) {
    const int direction = KButtonDirection[button];
    Facing = static_cast<uint8_t>(direction);
    if (CanPlayerMove(direction))
      StartPlayerStep(direction);
    else if (BaseValue >= 0)
      StartEvent(BaseValue);
    return;
  }
  if (state != 0) return;
  if (button == 4) {
    if (Riding == 0 && CanBoardShip(Facing)) {
      StartPlayerStep(Facing);  // arriving boards
      return;
    }
    if (Riding == 1 && CanLandShip(Facing)) {
      LeaveShip();
      StartPlayerStep(Facing);
      return;
    }
    int event = FindActionEvent(0);
    if (event < 0) event = FindTouchEvent(0);
    if (event < 0) event = FindActionEvent(Facing);
    if (event < 0) event = FindTouchEvent(Facing);
    if (event >= 0) StartEvent(event);
  } else if (button == 5) {
    OpenMainMenu();
  }
}

void TOrvane1::MapMouse(uint8_t button, uint8_t state) {
  if (button == 0 && state == 3) {
    static constexpr uint8_t buttons[5] = {0, 0, 3, 1, 2};  // by direction
    MapKey(buttons[PointerDirection(*this, Form.MouseX, Form.MouseY)], 0);
  } else if (button == 0 && state == 1) {
    MapKey(4, 0);
  } else if (button == 1) {
    MapKey(5, 0);
  }
}

void TOrvane1::BoardShip() {
  Riding = 1;
  UpdatePlayerPicture();
  BoardingBGM = CurrentBGM;
  PlayBGM(StartData.ShipBGM, false);
}

void TOrvane1::LeaveShip() {
  Riding = 0;
  UpdatePlayerPicture();
  PlayBGM(BoardingBGM, false);
}
