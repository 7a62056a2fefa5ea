#pragma once
// The engine on a builder-made map with a chip set of floors, walls, water and one-sided edges,
// the player standing still on it with input on.
#include <gtest/gtest.h>

#include <string>

#include "gen2/TOrvane2.h"
#include "shell/FormFixture.h"
#include "tools/lib/Canvas.h"
#include "tools/lib/ChipSetFile.h"
#include "tools/lib/GameWriter.h"
#include "tools/lib/MapFile.h"
#include "tools/lib/PlanarPicture.h"
#include "tools/lib/demo/DemoGame.h"

namespace walk {

constexpr int TestMap = 900;
constexpr int TestChips = 900;
constexpr int TestSheets = 900;

// Chips of the test chip set.
constexpr uint8_t Ground = 4, Lower = 5, Stairs = 6, Bridge = 9, Water = 12, Wall = 13;
constexpr uint8_t OpenWater = 14, TopShut = 20, RightShut = 21, BottomShut = 22, LeftShut = 23;

// Buttons of the field: 0 up, 1 down, 2 left, 3 right, 4 confirm.
constexpr uint8_t Up = 0, Down = 1, Left = 2, Right = 3, Confirm = 4;

class WalkFixture : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    WriteDemoGame(Folder.Path());
    Start();
    Engine = dynamic_cast<TOrvane2*>(Form->Engine.get());
    ASSERT_NE(Engine, nullptr);
    Canvas chips(512, 512, 0);
    Colours16 colours{};
    Writer().Write("ecd_mcp\\mcp" + std::to_string(TestChips) + ".ecd",
                   EncodePlanar(chips, {32, 32, true}, colours));
    ChipSetFile set;
    set.Chip(Lower, ChipBits::LowerFloor, 0, 0)
        .Chip(Stairs, ChipBits::Stairs, 0, 0)
        .Chip(Bridge, ChipBits::Bridge, 0, 0)
        .Chip(Water, ChipBits::Water | ChipBits::Closed, 0, 0)
        .Chip(OpenWater, ChipBits::Water, 0, 0)
        .Chip(Wall, ChipBits::Closed, 0, 0)
        .Chip(TopShut, ChipBits::ClosedTop, 0, 0)
        .Chip(RightShut, ChipBits::ClosedRight, 0, 0)
        .Chip(BottomShut, ChipBits::ClosedBottom, 0, 0)
        .Chip(LeftShut, ChipBits::ClosedLeft, 0, 0);
    Writer().Write("dat_mcp\\mcp" + std::to_string(TestChips) + ".dat", set.Image());
    Canvas sheet(256, 256);
    for (int s = 0; s < 4; ++s)
      Writer().Write("ecd_chr\\chr" + std::to_string(TestSheets + s) + ".ecd",
                     EncodePlanar(sheet, {32, 32, true}, colours));
    Engine->Map.PrepareSurfaces();
  }

  GameWriter Writer() const { return GameWriter(Folder.Path()); }
  MapFile Plain(int size, bool wrap = false) const {
    MapFile map(size, Ground);
    map.ChipSet(TestChips).CharaSets(TestSheets, TestSheets + 1, TestSheets + 2, TestSheets + 3).Wrap(wrap);
    return map;
  }
  // Loads the map with the player standing still at (x, y) on the given floor, on foot, input on.
  void Enter(const MapFile& map, int x, int y, int level = 2) {
    Writer().Write("dat_map\\map" + std::to_string(TestMap) + ".dat", map.Build());
    TPlayerData& p = Engine->Player;
    p.Ship = TVehicle{};
    p.Airship = TVehicle{};
    p.Riding = 0;
    p.Visible = 1;
    p.SlideX = p.SlideY = 0;
    p.FacingLocked = 0;
    Engine->ChangeMap(TestMap);
    Engine->SetPlayerPosition(x, y);
    p.Level = static_cast<int16_t>(level);
    p.Facing = 3;
    p.FrameRow = 4;
    Engine->AutoStartCheck = 0;
    Engine->AnimFrozen = 1;  // the walking frame stays put unless a test animates
    Engine->MenuOpen = false;
    Engine->EventRunning = false;
    Engine->EnableMapInput();
  }
  // Shows event i with its first page on the given floor.
  void Show(int i, int level) {
    TEventSlot& slot = Engine->Map.Events[static_cast<std::size_t>(i)];
    ASSERT_NE(slot.Record, nullptr);
    slot.Page = 0;
    slot.State = 0;
    slot.Level = static_cast<int16_t>(level);
  }
  void Key(uint8_t button) { Engine->MapKey(button, 0); }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Engine->MapTick();
  }
  bool InputOn() const { return Form->OnKey == MakeHook<&TOrvane2::MapKey>(Engine); }
  int X() const { return Engine->Player.X; }
  int Y() const { return Engine->Player.Y; }

  TOrvane2* Engine = nullptr;
};

}  // namespace walk
