// The map image: its records as the builder writes them, and the checks that keep a damaged map
// from being read outside its bytes.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "gen2/TMapData.h"
#include "gen2/TMapState.h"
#include "shell/EInvalidGameData.h"
#include "tests/gen2/MapFixture.h"
#include "tools/lib/MapFile.h"

namespace {

// Builds map images with MapFile, loads them through TMapData and checks both the decoded records
// and the refusal of damaged bytes. Most damage cases start from the same one-event map and
// overwrite or cut a few bytes at offsets computed from the constants here, so those constants and
// the builder's layout must change together. The last tests load maps from files by number and
// look up chips through TMapState, inside and beyond the map's edges.
constexpr int Size = 20;
// The part whose length depends on the map size alone; the script area begins right after it, and
// offsets in the image are Base plus an offset in that area.
const std::size_t Base = MapFile::FixedSize(Size);

// One event 0 at (1, 2) with scripts on pages 0 and 1. The builder lays the script area out as:
// an empty block (offset 2), the event's record block (length at 2, record offset 4), page 0's
// script (length at 102, bytes 104 to 107), page 1's (length at 108, bytes 110 and 111): 112
// bytes in all.
MapFile OneEventMap() {
  MapFile map(Size, 7);
  map.Event(0, 1, 2);
  map.Page(0, 0).Always().Graphic(0x4B).Trigger(1).Passability(2).Script(std::vector<uint8_t>{1, 2, 3, 4});
  map.Page(0, 1).Script(std::vector<uint8_t>{5, 6});
  return map;
}
constexpr std::size_t AreaSize = 112;
constexpr std::size_t RecordAt = 2;  // in the script area, from the block's length on
// Gives the place of a page's two-byte script offset in the script area. The 24 bytes are the
// block's length word and the 22 record bytes before the pages; each page takes 19 bytes and ends
// with this field. Page 0 gives 2 + 24 + 17 = 43 and page 3 gives 100, so the record ends at 102,
// where the next block starts.
constexpr std::size_t PageScriptField(int page) {
  return RecordAt + 24 + 19 * page + 17;
}

TEST(MapDataTest, RecordsReadBackAsWritten) {
  MapFile map(Size, 7);
  map.ChipSet(12).CharaSets(3, 4, 5, 999).OutsideChip(44).EncounterRate(9).BattleBGM("BATTLE1").Wrap(true);
  map.CheckWord(0xBEEF).Chip(0, 0, 1).Chip(19, 0, 2).Chip(0, 19, 3).Chip(19, 19, 4).Chip(5, 17, 200);
  map.AreaGroups(1, {10, 11, 12});
  map.Event(3, 4, 5).Event(249, 19, 19);
  map.Page(3, 2)
      .WhenGold(-5)
      .Graphic(0xC9)
      .Movement(4)
      .DirectionFixed(1)
      .Animation(1)
      .Passability(1)
      .Trigger(4)
      .Script(std::vector<uint8_t>{9, 8, 7});
  map.Page(3, 1).WhenSwitch(999);
  map.Page(3, 3).WhenItem(17);
  map.Page(249, 0).WhenMember(11);
  auto data = TMapData::FromBytes(map.Build().Bytes());

  const TMapHeader& h = data->Header();
  EXPECT_EQ(data->Size(), Size);
  EXPECT_EQ(h.OutsideChip, 44);
  EXPECT_EQ(h.ChipSet, 12);
  EXPECT_EQ(h.CharaSets[0], 3);
  EXPECT_EQ(h.CharaSets[3], 999);
  EXPECT_EQ(h.EncounterRate, 9);
  EXPECT_EQ(data->BattleBGM(), "BATTLE1");
  EXPECT_TRUE(data->Wraps());
  EXPECT_EQ(data->CheckWord(), 0xBEEF);
  EXPECT_EQ(data->ChipAt(0, 0), 1);
  EXPECT_EQ(data->ChipAt(19, 0), 2);
  EXPECT_EQ(data->ChipAt(0, 19), 3);
  EXPECT_EQ(data->ChipAt(19, 19), 4);
  EXPECT_EQ(data->ChipAt(5, 17), 200);
  EXPECT_EQ(data->ChipAt(6, 6), 7);
  EXPECT_EQ(data->Area(1).Groups[2], 12);
  // Only three groups were given, and the slot after them reads as 255.
  EXPECT_EQ(data->Area(1).Groups[3], 255);
  // An area covers 16 by 16 chips and there are ten to a row. Position (16, 15) is column 1, row
  // 0, so area 1; (19, 16) is column 1, row 1, so area 11.
  EXPECT_EQ(&data->AreaAt(16, 15), &data->Area(1));
  EXPECT_EQ(&data->AreaAt(19, 16), &data->Area(11));

  // An unused event and a number past the table's last entry, 249, both answer null, so callers
  // have to check the pointer.
  EXPECT_EQ(data->Event(0), nullptr);
  EXPECT_EQ(data->Event(250), nullptr);
  ASSERT_NE(data->Event(3), nullptr);
  const TMapEvent& e = *data->Event(3);
  EXPECT_EQ(e.X, 4);
  EXPECT_EQ(e.Y, 5);
  const TEventPage& p = e.Pages[2];
  EXPECT_EQ(p.Condition, 4);
  EXPECT_EQ(static_cast<int32_t>(p.Gold), -5);
  EXPECT_EQ(p.Graphic, 0xC9);
  EXPECT_EQ(p.HasGraphic, 1);
  EXPECT_EQ(p.MoveKind, 4);
  EXPECT_EQ(p.DirectionFixed, 1);
  EXPECT_EQ(p.AnimKind, 1);
  EXPECT_EQ(p.Passability, 1);
  EXPECT_EQ(p.Trigger, 4);
  const auto script = data->PageScript(p);
  EXPECT_EQ(std::vector<uint8_t>(script.begin(), script.end()), (std::vector<uint8_t>{9, 8, 7}));
  EXPECT_TRUE(data->PageScript(e.Pages[0]).empty()) << "a page without a script";
  EXPECT_EQ(e.Pages[1].Condition, 1);
  EXPECT_EQ(e.Pages[1].Switch, 999);
  EXPECT_EQ(e.Pages[3].Item, 17);
  ASSERT_NE(data->Event(249), nullptr);
  EXPECT_EQ(data->Event(249)->X, 19);
  EXPECT_EQ(data->Event(249)->Pages[0].Member, 11);
}

// A block holding a single byte counts as empty, so PageScript returns nothing for it although the
// byte is in the file.
TEST(MapDataTest, AScriptOfLengthOneIsNoScript) {
  MapFile map(Size);
  map.Event(0, 0, 0);
  map.Page(0, 0).Script(std::vector<uint8_t>{11});
  auto data = TMapData::FromBytes(map.Build().Bytes());
  EXPECT_TRUE(data->PageScript(data->Event(0)->Pages[0]).empty());
}

// Loading checks the offsets once, but a page can be changed afterwards, so PageScript has to
// check again on use. It answers an offset of 114 in a 112-byte area, or one of 0, with an empty
// script and does not raise.
TEST(MapDataTest, APageFieldChangedLaterIsCheckedAgain) {
  auto data = TMapData::FromBytes(OneEventMap().Build().Bytes());
  TEventPage& page = data->Event(0)->Pages[0];
  ASSERT_EQ(data->PageScript(page).size(), 4u);
  page.Script = static_cast<uint16_t>(AreaSize + 2);
  EXPECT_TRUE(data->PageScript(page).empty());
  page.Script = 0;
  EXPECT_TRUE(data->PageScript(page).empty());
}

// Name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. Damage alters the image in place.
struct DamageCase {
  const char* Name;
  std::function<void(ByteImage&)> Damage;
};

class MapDamageTest : public ::testing::TestWithParam<DamageCase> {};

// The size check catches a change in the builder's layout that would make the cases hit other
// bytes, and the undamaged load shows that the exception comes from the damage alone.
TEST_P(MapDamageTest, RaisesInvalidGameData) {
  ByteImage image = OneEventMap().Build();
  ASSERT_EQ(image.Size(), Base + AreaSize);
  ASSERT_NO_THROW(TMapData::FromBytes(image.Bytes())) << "the undamaged map";
  GetParam().Damage(image);
  EXPECT_THROW(TMapData::FromBytes(image.Bytes()), EInvalidGameData);
}

// The event table closes the fixed part: 250 entries of two bytes each, with event n at Table + 2
// * n.
const std::size_t Table = Base - 500;

// Offsets point at a block's content, with its length word two bytes before, so 0 and 1 leave no
// room for it. An event's content is 98 bytes: a length of 97 is too short for the record, while
// 99 runs from 4 to 103, over the block at 102. Likewise page 0's script with length 6 would end
// at 110, past the block at 108, and page 1's with length 3 at 113, past the area's 112 bytes.
// Offsets 6 and 105 lie within the area but are not the start of a block's content.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapDamageTest,
    ::testing::Values(
        DamageCase{"EmptyFile", [](ByteImage& m) { m.Resize(0); }},
        DamageCase{"SizeZero", [](ByteImage& m) { m.U8(0, 0); }},
        DamageCase{"SizeAbove160", [](ByteImage& m) { m.U8(0, 161); }},
        DamageCase{"CutInTheHeader", [](ByteImage& m) { m.Resize(30); }},
        DamageCase{"CutInTheChips", [](ByteImage& m) { m.Resize(44 + 50); }},
        DamageCase{"CutInTheEventTable", [](ByteImage& m) { m.Resize(Base - 1); }},
        DamageCase{"CutInTheRecord", [](ByteImage& m) { m.Resize(Base + 50); }},
        DamageCase{"CutInTheScript", [](ByteImage& m) { m.Resize(Base + AreaSize - 1); }},
        DamageCase{"EventOffsetZero", [](ByteImage& m) { m.U16(Table, 0); }},
        DamageCase{"EventOffsetOne", [](ByteImage& m) { m.U16(Table, 1); }},
        DamageCase{"EventOffsetPastTheEnd", [](ByteImage& m) { m.U16(Table, AreaSize + 2); }},
        DamageCase{"EventRecordRunsPastTheEnd", [](ByteImage& m) { m.U16(Table, AreaSize - 50); }},
        DamageCase{"EventOffsetFarPastTheEnd", [](ByteImage& m) { m.U16(Table + 2 * 249, 0xFFFE); }},
        DamageCase{"EventBlockLengthPastTheEnd", [](ByteImage& m) { m.U16(Base + RecordAt, 0xFFF0); }},
        DamageCase{"EventXOutsideTheMap", [](ByteImage& m) { m.U8(Base + RecordAt + 2, Size); }},
        DamageCase{"EventYOutsideTheMap", [](ByteImage& m) { m.U8(Base + RecordAt + 3, 255); }},
        DamageCase{"ScriptOffsetPastTheEnd",
                   [](ByteImage& m) { m.U16(Base + PageScriptField(0), AreaSize + 1); }},
        DamageCase{"ScriptOffsetZero", [](ByteImage& m) { m.U16(Base + PageScriptField(3), 0); }},
        DamageCase{"ScriptOffsetOne", [](ByteImage& m) { m.U16(Base + PageScriptField(1), 1); }},
        DamageCase{"ScriptBlockPastTheEnd", [](ByteImage& m) { m.U16(Base + 108, 3); }},
        DamageCase{"ScriptBlockOverlapsTheNext", [](ByteImage& m) { m.U16(Base + 102, 6); }},
        DamageCase{"EventBlockOverlapsTheNext", [](ByteImage& m) { m.U16(Base + RecordAt, 99); }},
        DamageCase{"EventRecordLongerThanItsBlock", [](ByteImage& m) { m.U16(Base + RecordAt, 97); }},
        DamageCase{"ScriptOffsetInsideABlock", [](ByteImage& m) { m.U16(Base + PageScriptField(0), 105); }},
        DamageCase{"EventOffsetInsideABlock", [](ByteImage& m) { m.U16(Table, 6); }},
        DamageCase{"EmptyPageScriptPastTheEnd",
                   [](ByteImage& m) { m.U16(Base + PageScriptField(2), 0xFFFF); }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.Name); });

TEST(MapDataTest, BoundaryMapsLoad) {
  // The smallest map, and the largest with a script reaching the last byte of the file.
  EXPECT_NO_THROW(TMapData::FromBytes(MapFile(1).Build().Bytes()));
  MapFile big(160);
  big.Event(0, 159, 159);
  big.Page(0, 3).Script(std::vector<uint8_t>(300, 1));
  auto data = TMapData::FromBytes(big.Build().Bytes());
  // After the fixed part come the empty block's 2 bytes, the event's 100 and the script's 302,
  // which is its length word and 300 bytes.
  EXPECT_EQ(data->Bytes().size(), MapFile::FixedSize(160) + 2 + 100 + 302);
  EXPECT_EQ(data->PageScript(data->Event(0)->Pages[3]).size(), 300u);
  // Column 9 and row 9 give 9 * 10 + 9 = 99, the highest area a map can reach.
  EXPECT_EQ(&data->AreaAt(159, 159), &data->Area(99));
}

// The same image loads with size 160, bytes to spare included, so only the size limit can refuse
// it once the first byte says 161.
TEST(MapDataTest, ASize161MapIsDamagedEvenWhenTheFileIsLongEnough) {
  ByteImage image(MapFile::FixedSize(161));
  // Both sizes' event tables hold no event.
  image.Fill(MapFile::FixedSize(161) - 500, 500, 0xFF);
  // An entry of 0xFFFF means no event. The table's place depends on the size, so it is filled
  // where each of the two sizes looks for it.
  image.Fill(MapFile::FixedSize(160) - 500, 500, 0xFF);
  image.U8(0, 160);
  EXPECT_NO_THROW(TMapData::FromBytes(image.Bytes()));
  image.U8(0, 161);
  EXPECT_THROW(TMapData::FromBytes(image.Bytes()), EInvalidGameData);
}

// Numbers are padded to three digits, which leaves 0 to 999 as the usable range.
TEST(MapDataTest, FileNumbersOutsideTheKitsRangeNameNoFile) {
  EXPECT_EQ(MapFileName(7), "\\dat_map\\map007.dat");
  EXPECT_EQ(ChipAttributeFileName(12), "\\dat_mcp\\mcp012.dat");
  EXPECT_EQ(ChipPictureFileName(999), "\\ecd_mcp\\mcp999.ecd");
  EXPECT_EQ(CharaSetFileName(0), "\\ecd_chr\\chr000.ecd");
  EXPECT_THROW(TMapData::Load(-1), EInvalidGameData);
  EXPECT_THROW(TMapData::Load(1000), EInvalidGameData);
}

class MapFileTest : public MapFixture {};

// Map 6 is tried before it is written and again with a size of 0, so a missing file and a damaged
// one raise the same exception.
TEST_F(MapFileTest, LoadReadsTheFileAndAMissingOneRaises) {
  WriteMap(5, OneEventMap());
  EXPECT_EQ(TMapData::Load(5)->Event(0)->Y, 2);
  EXPECT_THROW(TMapData::Load(6), EInvalidGameData);
  ByteImage damaged = OneEventMap().Build();
  damaged.U8(0, 0);
  WriteMapBytes(6, damaged);
  EXPECT_THROW(TMapData::Load(6), EInvalidGameData);
}

// GetMapChip on a 5 x 5 map whose chip at (x, y) is 10 + y * 5 + x.
class GetMapChipTest : public ::testing::Test {
 protected:
  // The chips run from 10 to 34 and differ from each other, so a result names its exact position;
  // 99 for the outside and 0 for no map cannot be mistaken for one of them.
  void Load(bool wrap) {
    MapFile map(5);
    map.OutsideChip(99).Wrap(wrap);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) map.Chip(x, y, static_cast<unsigned>(10 + y * 5 + x));
    State.MapData = TMapData::FromBytes(map.Build().Bytes());
  }
  TMapState State;
};

TEST_F(GetMapChipTest, WithoutAMapAnswersZero) {
  EXPECT_EQ(State.GetMapChip(0, 0), 0);
  EXPECT_EQ(State.GetMapChip(-1, 300), 0);
}

TEST_F(GetMapChipTest, AtAndBeyondEveryEdgeOfAMapThatDoesNotWrap) {
  Load(false);
  // A coordinate of 256 cut down to a byte would become 0 and give chip 10, and the integer limits
  // would expose arithmetic done before the range check.
  const struct {
    int X, Y, Chip;
  } table[] = {
      {0, 0, 10},       {4, 0, 14},       {0, 4, 30},       {4, 4, 34},       {2, 3, 27},
      {-1, 0, 99},      {0, -1, 99},      {5, 0, 99},       {0, 5, 99},       {-1, -1, 99},
      {5, 5, 99},       {4, 5, 99},       {5, 4, 99},       {-1, 4, 99},      {4, -1, 99},
      {INT_MIN, 0, 99}, {0, INT_MIN, 99}, {INT_MAX, 0, 99}, {0, INT_MAX, 99}, {256, 256, 99},
  };
  for (const auto& row : table) EXPECT_EQ(State.GetMapChip(row.X, row.Y), row.Chip) << row.X << ", " << row.Y;
}

TEST_F(GetMapChipTest, AtAndBeyondEveryEdgeOfAWrapMap) {
  Load(true);
  // Coordinates wrap to the remainder from 0 to 4, also for negative ones, where the C++ %
  // operator alone gives a negative result: -6 % 5 is -1, but the column has to be 4. So (-6, 7)
  // is column 4, row 2, chip 10 + 10 + 4 = 24. The outside chip 99 is set here too but must not
  // appear.
  const struct {
    int X, Y, Chip;
  } table[] = {
      {0, 0, 10},       {4, 4, 34},       {-1, 0, 14},      {5, 0, 10},       {0, -1, 30},
      {0, 5, 10},       {-1, -1, 34},     {5, 5, 10},       {-6, 7, 24},      {12, -13, 22},
      {INT_MIN, 0, 12}, {INT_MAX, 0, 12}, {0, INT_MIN, 20}, {0, INT_MAX, 20},
  };
  // INT_MIN = -2147483648 = 2 mod 5; INT_MAX = 2147483647 = 2 mod 5.
  for (const auto& row : table) EXPECT_EQ(State.GetMapChip(row.X, row.Y), row.Chip) << row.X << ", " << row.Y;
}

}  // namespace
