// The game-folder builder writes what the file layouts say, checked byte by byte here so that a
// fault in the builder cannot hide behind a matching fault in a loader.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tools/lib/ByteImage.h"
#include "tools/lib/EnemyFile.h"
#include "tools/lib/MapFile.h"
#include "tools/lib/PlanarFixture.h"
#include "tools/lib/PlanarPicture.h"
#include "tools/lib/SaveFile.h"
#include "tools/lib/ScriptBuilder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Puts the word together from single bytes, low byte first, so that the check does not lean on the
// builder's own number writing. Bytes 02 01 read as 0x0102.
unsigned U16At(const ByteImage& image, std::size_t at) {
  return image.At(at) | image.At(at + 1) << 8;
}

TEST(ByteImageTest, NumbersAreLittleEndianAndMistakesThrow) {
  ByteImage image(8);
  // The three writes cover bytes 0 to 6; byte 7 is never written and must come out as zero.
  image.I16(0, -2).I32(2, 0x12345678).U8(6, 0xAB);
  EXPECT_EQ(image.Bytes(), (Bytes{0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xAB, 0x00}));
  // A word at 7 would need bytes 7 and 8, but the image ends after byte 7.
  EXPECT_THROW(image.U16(7, 1), std::out_of_range);
  EXPECT_THROW(image.U8(0, 256), std::out_of_range);
  // Text longer than its field is refused, not cut.
  EXPECT_THROW(image.Text(0, 3, "ABCD"), std::length_error);
  // The field is four bytes wide, so the two left over are zeroed: byte 6 held 0xAB from the write
  // above and must be 0 afterwards.
  image.Text(4, 4, "AB");
  EXPECT_EQ(image.At(5), 'B');
  EXPECT_EQ(image.At(6), 0);
}

TEST(ScriptBuilderTest, BranchesOfAYesNoAreOneLevelDeeperAndClosed) {
  ScriptBuilder s;
  s.Message("A").YesNo([](ScriptBuilder& y) { y.Message("Y"); }, [](ScriptBuilder& n) { n.Message("N"); });
  // A command is its code, its operand count, its level and then the operands. 102 and 103 open
  // the two branches at level 0, their contents and the closing 99 stand at level 1, and a single
  // 0 ends the script.
  EXPECT_EQ(s.Build(), (Bytes{1,   1, 0, 'A',                       //
                              8,   0, 0,                            //
                              102, 0, 0, 1,   1, 1, 'Y', 99, 0, 1,  //
                              103, 0, 0, 1,   1, 1, 'N', 99, 0, 1,  //
                              0}));
  EXPECT_EQ(s.Level(), 0);
}

TEST(ScriptBuilderTest, NestedBlocksCountTheirLevels) {
  ScriptBuilder s;
  s.Choice({"a", ".b"}, {[](ScriptBuilder& one) {
             one.If(Condition::SwitchOn(300), [](ScriptBuilder& inner) { inner.AddGold(-1); });
           }});
  // The choice lists both texts, but only one body is passed, so only one 106 branch follows. The
  // If inside it stands at level 1 with switch 300 as 2C 01, its contents at level 2, and each 99
  // carries the level of the block it closes.
  EXPECT_EQ(s.Build(), (Bytes{9,   0, 0,                                       //
                              105, 1, 0, 'a',  105,  2,    0,    '.', 'b',     //
                              106, 0, 0,                                       //
                              90,  3, 1, 0,    0x2C, 0x01,                     //
                              22,  4, 2, 0xFF, 0xFF, 0xFF, 0xFF, 99,  0,   2,  //
                              99,  0, 1, 0}));
}

TEST(ScriptBuilderTest, OperandsFollowTheCommandTable) {
  ScriptBuilder s;
  s.Teleport(513, 7, 8).Battle(2, 65535, nullptr, nullptr, true).PlayBGM("FIELD").Inn(-1);
  const Bytes b = s.Build();
  // Each slice starts where the one before ends, at three header bytes plus the operand count: 7,
  // then 7 + 6 = 13, then 13 + 12 = 25. Map 513 is 0x0201, hence 01 02.
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 7), (Bytes{16, 4, 0, 0x01, 0x02, 7, 8}));
  EXPECT_EQ(Bytes(b.begin() + 7, b.begin() + 13), (Bytes{68, 3, 0, 2, 0xFF, 0xFF}));
  // The name fills a fixed field of nine bytes, padded with zeros.
  EXPECT_EQ(Bytes(b.begin() + 13, b.begin() + 25), (Bytes{70, 9, 0, 'F', 'I', 'E', 'L', 'D', 0, 0, 0, 0}));
  EXPECT_EQ(Bytes(b.begin() + 25, b.begin() + 30), (Bytes{63, 2, 0, 0xFF, 0xFF}));
  // The operand count is one byte, so 255 is the longest text a command can hold.
  EXPECT_THROW(ScriptBuilder().Message(std::string(256, 'x')), std::length_error);
  EXPECT_THROW(ScriptBuilder().Shop({1, 2, 3, 4, 5, 6}), std::invalid_argument);
}

TEST(MapFileWriter, TheFixedPartLiesWhereTheLayoutSays) {
  // Side 3 gives nine chips, which push everything behind them back by 9; the second argument is
  // the chip that fills the map.
  MapFile m(3, 4);
  m.OutsideChip(9).ChipSet(0x0102).CharaSets(1, 2, 3, 0xFFFF).EncounterRate(80).BattleBGM("BOSS").Wrap(true);
  m.Chip(2, 1, 77).AreaGroups(99, {5, 6}).CheckWord(0xBEEF);
  const ByteImage image = m.Build();
  EXPECT_EQ(image.At(0), 3);
  EXPECT_EQ(image.At(1), 9);
  EXPECT_EQ(U16At(image, 2), 0x0102u);
  EXPECT_EQ(U16At(image, 10), 0xFFFFu);
  EXPECT_EQ(image.At(12), 80);
  EXPECT_EQ(image.At(13), 'B');
  EXPECT_EQ(image.At(17), 0);
  EXPECT_EQ(image.At(39), 1);
  EXPECT_EQ(image.At(44 + 0), 4);
  EXPECT_EQ(image.At(44 + 1 * 3 + 2), 77);
  // The chips start at 44 and are followed by 100 areas of 24 bytes, which end at 2444 + 9, where
  // the check word lies.
  const std::size_t areas = 44 + 9;
  EXPECT_EQ(image.At(areas + 99 * 24 + 16), 5);
  EXPECT_EQ(image.At(areas + 99 * 24 + 17), 6);
  // Group slots that were not given hold 255, as do those of an area that was never set, such as
  // area 0 below.
  EXPECT_EQ(image.At(areas + 99 * 24 + 18), 255);
  EXPECT_EQ(image.At(areas + 16), 255);
  EXPECT_EQ(U16At(image, 2444 + 9), 0xBEEFu);
  for (int e = 0; e < 250; ++e) EXPECT_EQ(U16At(image, 2448 + 9 + 2 * e), 0xFFFFu);
  // An empty script area holds only the leading empty block.
  EXPECT_EQ(image.Size(), 2948u + 9 + 2);
}

TEST(MapFileWriter, EventsAndPagesPointIntoTheScriptArea) {
  MapFile m(2);
  // The events are added out of number order; the table must still find each one by its number.
  m.Event(249, 1, 0).Event(3, 0, 1);
  ScriptBuilder talk;
  talk.Message("HI");
  m.Page(3, 0).Graphic(FigureGraphic(2, 12, 4)).Trigger(1).Passability(2).Movement(5).Script(talk);
  m.Page(3, 2).WhenGold(-7).Animation(2).DirectionFixed(1);
  const ByteImage image = m.Build();

  // Offsets count from the start of the script area, behind the fixed part and the 2 * 2 chips.
  const std::size_t base = 2948 + 4;
  auto eventAt = [&](int e) { return U16At(image, 2448 + 4 + 2 * static_cast<std::size_t>(e)); };
  ASSERT_NE(eventAt(3), 0xFFFFu);
  ASSERT_NE(eventAt(249), 0xFFFFu);
  EXPECT_EQ(eventAt(4), 0xFFFFu);

  // An offset points behind the block's length word, so the record with its length starts two
  // bytes earlier. The length 98 is 22 bytes of event header and four pages of 19.
  const std::size_t record = base + eventAt(3) - 2;
  EXPECT_EQ(U16At(image, record), 98u);
  EXPECT_EQ(image.At(record + 2), 0);
  EXPECT_EQ(image.At(record + 3), 1);
  const std::size_t page0 = record + 24;
  // Slot 2, block 12 (column 4, row 1), facing left: row 1 + 3.
  EXPECT_EQ(image.At(page0 + 10), 2u << 6 | 4u << 3 | 4u);
  EXPECT_EQ(image.At(page0 + 11), 1);
  EXPECT_EQ(image.At(page0 + 12), 5);
  EXPECT_EQ(image.At(page0 + 15), 2);
  EXPECT_EQ(image.At(page0 + 16), 1);
  const std::size_t script = base + U16At(image, page0 + 17);
  // The stored length includes the 0 that ends the script.
  EXPECT_EQ(U16At(image, script - 2), talk.Build().size());
  EXPECT_EQ(image.At(script), 1);
  EXPECT_EQ(image.At(script + 3), 'H');

  const std::size_t page2 = record + 24 + 2 * 19;
  EXPECT_EQ(image.At(page2), 4);
  // The gold amount is a 32-bit little-endian number in bytes 6 to 9, so -7 starts with F9 and
  // ends with FF.
  EXPECT_EQ(image.At(page2 + 6), 0xF9);
  EXPECT_EQ(image.At(page2 + 9), 0xFF);
  EXPECT_EQ(image.At(page2 + 13), 1);
  EXPECT_EQ(image.At(page2 + 14), 2);
  // A page without a script points behind a zero length.
  EXPECT_EQ(U16At(image, base + U16At(image, page2 + 17) - 2), 0u);
  EXPECT_EQ(image.At(base + eventAt(249)), 1);
}

TEST(PlanarPictureTest, PlanesFollowTheMaskAndFramesRunLeftToRight) {
  Canvas sheet(16, 1);
  // Frame 0: pixels 0..7 are colours 0, 1, 2, 4, 8, 15, clear, 5; frame 1 all colour 3.
  const uint8_t row[8] = {0, 1, 2, 4, 8, 15, Canvas::Clear, 5};
  for (int x = 0; x < 8; ++x) sheet.Set(x, 0, row[x]);
  sheet.FillRect(8, 0, 8, 1, 3);
  Colours16 colours{};
  colours[1] = {15, 8, 0};
  const ByteImage masked = EncodePlanar(sheet, PlanarLayout{8, 1, true, 2}, colours);
  // 48 palette bytes (16 colours of three), two skipped bytes, then two frames of one mask byte
  // and four plane bytes.
  ASSERT_EQ(masked.Size(), 48u + 2 + 2 * 5);
  EXPECT_EQ(masked.At(3), 15);
  EXPECT_EQ(masked.At(4), 8);
  const Bytes frame0(masked.Bytes().begin() + 50, masked.Bytes().begin() + 55);
  // The leftmost pixel is the highest bit. The mask clears only pixel 6; the lowest plane comes
  // next and is set for the odd colours 1, 15 and 5 at pixels 1, 5 and 7, giving 01000101.
  EXPECT_EQ(frame0, (Bytes{0b11111101, 0b01000101, 0b00100100, 0b00010101, 0b00001100}));
  const Bytes frame1(masked.Bytes().begin() + 55, masked.Bytes().end());
  EXPECT_EQ(frame1, (Bytes{0xFF, 0xFF, 0xFF, 0x00, 0x00}));

  const ByteImage plain = EncodePlanar(sheet, PlanarLayout{8, 1, false}, colours);
  ASSERT_EQ(plain.Size(), PlanarFileSize(PlanarLayout{8, 1, false}, 2));
  EXPECT_EQ(plain.At(48), 0b01000101);  // the clear pixel is colour 0
}

// Two encoders written apart from each other agree on a picture with every colour and clear pixels.
TEST(PlanarPictureTest, AgreesWithTheFixtureWriter) {
  TPlanarSpec spec;
  spec.Width = 16;
  spec.Height = 3;
  spec.Masked = true;
  // Two leading bytes, to match the skip of 2 in the layout passed to EncodePlanar.
  spec.Skip = {0, 0};
  Canvas sheet(32, 3);
  Colours16 colours{};
  for (int i = 0; i < 16; ++i) {
    colours[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(15 - i), static_cast<uint8_t>(i / 2)};
    spec.Colours[i] = {colours[i].Red, colours[i].Green, colours[i].Blue};
  }
  for (int f = 0; f < 2; ++f) {
    std::vector<uint8_t> frame;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 16; ++x) {
        // 7 and 17 share no factor, so the 16 pixels of a row take 16 different values of 0 to 16,
        // and the rows together use every colour. Value 16 becomes a clear pixel, as at x = 12 in
        // the first row: 84 % 17 = 16.
        const uint8_t c = (x * 7 + y * 5 + f * 3) % 17 == 16
                              ? Canvas::Clear
                              : static_cast<uint8_t>((x * 7 + y * 5 + f * 3) % 17);
        // Each encoder has its own marker for a clear pixel, so it is translated here. The fixture
        // takes frames one by one, the canvas holds them side by side.
        frame.push_back(c == Canvas::Clear ? kPlanarClear : c);
        sheet.Set(f * 16 + x, y, c);
      }
    spec.Frames.push_back(frame);
  }
  EXPECT_EQ(EncodePlanar(sheet, PlanarLayout{16, 3, true, 2}, colours).Bytes(), BuildPlanar(spec));
}

TEST(EnemyFileTest, ResistanceCodesPackFourToAByteHighBitsFirst) {
  EnemyFile f;
  f.Enemy(1).Resistance(0, 3).Resistance(3, 1).Resistance(19, 2);
  f.Group(4, "G", {7, 8});
  const ByteImage& image = f.Image();
  // Codes take two bits each: number 0 fills the top bits (11) and number 3 the lowest (01).
  // Number 19 falls in byte 19 / 4 = 4, again in the lowest bits.
  EXPECT_EQ(image.At(80 + 40), 0b11000001);
  EXPECT_EQ(image.At(80 + 44), 0b00000010);
  EXPECT_EQ(image.At(80 + 53), 255);
  // Groups of 22 bytes follow 256 enemies of 80 bytes; the five member slots start at byte 17 and
  // unused ones hold 255.
  const std::size_t group = 20480 + 4 * 22;
  EXPECT_EQ(Bytes(image.Bytes().begin() + group + 17, image.Bytes().begin() + group + 22),
            (Bytes{7, 8, 255, 255, 255}));
  EXPECT_EQ(image.Size(), 26112u);
}

TEST(SaveFileTest, FieldsLieAtTheirOffsets) {
  SaveFile s;
  s.Character(11).Level(42).Condition(false, true, true).Exp(1000, 1200).Sprite(-1, 5);
  s.Position(7, 3, 4, 0x20, 4).LockedFacing(1).ScreenEffect(255).TeleportPoint(31, 9, 1, 2, "SEA");
  s.InventoryPair(255, 6, 99).Switch(999, true).Variable(99, 300).Event(249, 5, 6, 0x60, 2, 9);
  const ByteImage& image = s.Image();
  ASSERT_EQ(image.Size(), 8112u);
  // Character records are 80 bytes, so number 11 starts at 880.
  EXPECT_EQ(image.At(880), 42);
  EXPECT_EQ(image.At(881), 0);
  EXPECT_EQ(image.At(882), 1);
  EXPECT_EQ(image.At(887), 1);
  EXPECT_EQ(U16At(image, 880 + 75), 0xFFFFu);
  EXPECT_EQ(image.At(880 + 45), 255);
  EXPECT_EQ(image.At(961), 7);
  EXPECT_EQ(image.At(967), 0x20);
  EXPECT_EQ(image.At(968), 4);
  EXPECT_EQ(image.At(975), 8);
  EXPECT_EQ(image.At(998), 0);
  EXPECT_EQ(image.At(1090 + 31 * 16 + 4), 'S');
  // Inventory pairs are an item byte and a count byte, so pair 255 starts 510 bytes in.
  EXPECT_EQ(image.At(1640 + 510), 6);
  EXPECT_EQ(image.At(1641 + 510), 99);
  EXPECT_EQ(image.At(2160 + 999), 1);
  EXPECT_EQ(U16At(image, 3160 + 198), 300u);
  // Event records are 18 bytes and number 249 is the last: 3612 + 250 * 18 = 8112, the size of the
  // file.
  EXPECT_EQ(image.At(3612 + 249 * 18 + 3), 6);  // facing right
  EXPECT_EQ(image.At(3612 + 249 * 18 + 15), 9);
}

}  // namespace
