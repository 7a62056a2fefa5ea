// The field tick: what happens on the field each tick, the slide of the player's step and its
// arrival, the walking frames, and the player's buttons and mouse.
#include <utility>

#include "gen2/Directions.h"
#include "gen2/TOrvane2.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"

namespace {

// The quadrant of a picture position, cut by the diagonals through the centre: 0 left, 1 top,
// 2 bottom, 3 right.
int Quadrant(int x, int y) {
  // Both diagonals meet at (320, 200), where x + y is 520 and x - y is 120. At (320, 100) the sum
  // 420 gives 0 and the difference 220 gives 1, so the result is 1, top.
  return 2 * (x + y >= 520 ? 1 : 0) + (x - y >= 120 ? 1 : 0);
}

// Moves a slide toward 0 by speed without passing it.
int8_t Approach(int8_t slide, int speed) {
  if (slide > 0) return static_cast<int8_t>(slide > speed ? slide - speed : 0);
  if (slide < 0) return static_cast<int8_t>(-slide > speed ? slide + speed : 0);
  return 0;
}

}  // namespace

// An open menu holds back events, battles and event movement, but slides and walking frames go on.
void TOrvane2::MapTick() {
  if (UseMouse && !MenuOpen && !EventRunning) {
    static constexpr uint8_t Shapes[4] = {4, 1, 3, 2};
    Form.PointerShape = Shapes[Quadrant(Form.MouseX, Form.MouseY)];
  }
  if (!MenuOpen) {
    if (AutoStartCheck && !EventRunning) {
      // The flag stays set here, so the search for an auto-start event is only put off until
      // DebugSkip is off.
      if (Form.DebugSkip) {
        EnableMapInput();
      } else {
        AutoStartCheck = 0;
        int e = FindAutoEvent(0);
        // Numbers from 250 up mean no event. A queued step event runs only when no auto-start
        // event is found; otherwise it stays queued for a later check.
        if (e >= 250 && QueuedStepEvent < 250) {
          e = QueuedStepEvent;
          QueuedStepEvent = 255;
        }
        if (e < 250) {
          if (!StartEvent(e, 0)) EnableMapInput();
        } else {
          EnableMapInput();
        }
      }
    } else if (BattleRequest) {
      BeginBattleTransition();
    } else if (EventRunning) {
      RunEvent();
    } else {
      MoveEvents();
    }
  }
  if (!SlidesSuspended) {
    UpdatePlayerStep();
    // Tested again because the player's arrival may have changed it.
    if (!SlidesSuspended) UpdateEventSteps();
  }
  if (!AnimFrozen) {
    AnimCounter = (AnimCounter + 1) % 256;
    AnimatePlayer();
    AnimateShip();
    AnimateAirship();
    AnimateEvents();
  }
  if (QuitRequest) Form.QuitGame();
}

void TOrvane2::EnableMapInput() {
  Form.OnKey = MakeHook<&TOrvane2::MapKey>(this);
  Form.OnMouse = MakeHook<&TOrvane2::MapMouse>(this);
}

// Player.X and Y already hold the target chip; the slide is the distance still to go. The camera
// follows the chip's centre: X 10 with SlideX -8 gives 320 - 8 + 16 = 328. The arrival block runs
// once, in the tick that brings both slides to 0.
void TOrvane2::UpdatePlayerStep() {
  if (Player.SlideX != 0 || Player.SlideY != 0) {
    Player.SlideX = Approach(Player.SlideX, Player.StepSpeed);
    Player.SlideY = Approach(Player.SlideY, Player.StepSpeed);
    CameraX = static_cast<int16_t>(Player.X * 32 + Player.SlideX + 16);
    CameraY = static_cast<int16_t>(Player.Y * 32 + Player.SlideY + 16);
    if (Player.SlideX == 0 && Player.SlideY == 0) {
      // A level change waits for the arrival, so the player is drawn on the old level during the
      // slide.
      if (Player.PendingLevel < 255) {
        Player.Level = Player.PendingLevel;
        Player.PendingLevel = 255;
      }
      if (Player.Riding == 0 && Player.Ship.Map == Player.Map && Player.Ship.X == Player.X &&
          Player.Ship.Y == Player.Y)
        BoardShip();
      // A step made by a route sets off no step event or encounter and does not return the input.
      if (!Player.MovedByRoute) {
        const int e = FindStepEvent();
        if (e < 250)
          StartEvent(e, 0);
        else if (Player.Riding != 0 || !CheckRandomEncounter())
          EnableMapInput();
      }
    }
  }
  if (Player.Climb != 0) {
    // At 4 a tick the airship needs 8 ticks between the ground and height 32.
    Player.Altitude = static_cast<int16_t>(Player.Altitude + Player.Climb);
    if (Player.Altitude >= 32) {
      Player.Altitude = 32;
      Player.Climb = 0;
    }
    if (Player.Altitude <= 0) {
      Player.Altitude = 0;
      Player.Climb = 0;
      // Where landing is refused the airship climbs again. Input returns either way, since MapKey
      // cleared it for the descent.
      if (CanLandAirship()) {
        Player.Riding = 0;
        UpdateAirshipLevel();
        Player.Level = Player.Airship.Level;
        // Boarding swapped the two tunes, so AirshipBGM holds the field's music during the flight
        // and this second swap restores both.
        std::swap(CurrentBGM, Player.AirshipBGM);
        PlayEventBGM(CurrentBGM, false);
      } else {
        Player.Climb = 4;
      }
      EnableMapInput();
    }
  }
}

void TOrvane2::AnimatePlayer() {
  // The counter wraps at 256, so the flip after 250 comes 6 ticks later, at 0, instead of 10.
  if (AnimCounter % 10 == 0) Player.FrameRow ^= 1;
}

void TOrvane2::MapKey(uint8_t button, uint8_t state) {
  if (EventRunning) return;
  if (button <= 3) {
    static constexpr int Directions[4] = {1, 3, 4, 2};
    const int d = Directions[button];
    Player.MovedByRoute = 0;
    SetPlayerDirection(d, !Player.FacingLocked);
    if (CanPlayerMove(d, true)) {
      StartPlayerStep(d, Player.Riding == 2 ? 2 : 1);
      if (Player.Riding == 0) {
        for (int i = 0; i < Player.PartySize && i < 5; ++i) {
          if (Player.Party[static_cast<std::size_t>(i)] >= Player.Characters.size()) continue;
          TCharacterData& c = Player.Characters[Player.Party[static_cast<std::size_t>(i)]];
          // Status bit 0x01 costs 1 HP for each step on foot but never the last one: 2 becomes 1
          // and stays there.
          if ((c.Status & 0x01) && c.HP > 1) --c.HP;
        }
      }
    } else {
      // The turn above comes first because the search looks along Player.Facing.
      const int e = FindTouchEvent();
      if (e < 250) StartEvent(e, Field::Opposite(d));
    }
    return;
  }
  if (state != 0) return;
  if (button == 4) {
    const int d = Player.Facing;
    if (Player.Riding == 0 && CanBoardAirship()) {
      Player.Riding = 2;
      Player.Climb = 4;
      Player.Airship.Level = 4;
      SetPlayerDirection(d, true);
      PlayEventBGM(Player.AirshipBGM, false);
      std::swap(CurrentBGM, Player.AirshipBGM);
      return;
    }
    // Events underfoot come before those in front, and all of them before boarding or leaving a
    // ship. In the air the three searches find nothing, so the button starts the descent.
    int e = FindTileActionEvent();
    if (e >= 250) e = FindActionEvent();
    if (e >= 250) e = FindTouchEvent();
    if (e < 250) {
      StartEvent(e, Field::Opposite(d));
      return;
    }
    if (Player.Riding == 0) {
      if (CanBoardShip(d)) {
        Player.MovedByRoute = 0;
        // The player only steps toward the ship here; UpdatePlayerStep boards it on arrival.
        StartPlayerStep(d, 1);
        SetPlayerDirection(d, true);
        PlayEventBGM(Player.ShipBGM, false);
      }
    } else if (Player.Riding == 1) {
      if (CanLandShip(d)) {
        Player.MovedByRoute = 0;
        LeaveShip();
        StartPlayerStep(d, 1);
        SetPlayerDirection(d, true);
      }
    } else {
      Player.Climb = -4;
      Form.OnKey.Clear();
      Form.OnMouse.Clear();
    }
  } else if (button == 5) {
    OpenMainMenu();
  }
}

void TOrvane2::MapMouse(uint8_t button, uint8_t state) {
  if (button == 0 && state == 3) {
    // Turns a quadrant into a direction button: a click at the top is quadrant 1, button 0, which
    // MapKey makes direction 1.
    static constexpr uint8_t Buttons[4] = {2, 0, 1, 3};
    MapKey(Buttons[Quadrant(Form.MouseX, Form.MouseY)], 0);
  } else if (button == 0 && state == 1) {
    MapKey(4, 0);
  } else if (button == 1) {
    MapKey(5, 0);
  }
}
