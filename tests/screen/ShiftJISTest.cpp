#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/ShiftJIS.h"

namespace {

std::vector<int> Bytes(const std::string& s) {
  std::vector<int> v;
  for (char c : s) v.push_back(static_cast<uint8_t>(c));
  return v;
}

TEST(ShiftJISTest, SystemTextsBecomeKnownBytes) {
  EXPECT_EQ(Bytes(SJ(u8"ＭＳ 明朝")),
            (std::vector<int>{0x82, 0x6C, 0x82, 0x72, 0x20, 0x96, 0xBE, 0x92, 0xA9}));
  EXPECT_EQ(Bytes(SJ(u8"ＢＧＭ")), (std::vector<int>{0x82, 0x61, 0x82, 0x66, 0x82, 0x6C}));
  EXPECT_EQ(Bytes(SJ(u8"ゲームデータが異常です")),
            (std::vector<int>{0x83, 0x51, 0x81, 0x5B, 0x83, 0x80, 0x83, 0x66, 0x81, 0x5B, 0x83,
                              0x5E, 0x82, 0xAA, 0x88, 0xD9, 0x8F, 0xED, 0x82, 0xC5, 0x82, 0xB7}));
  EXPECT_EQ(SJ(u8"FPS:"), "FPS:");
  // Converted once: the same bytes every time.
  EXPECT_EQ(&SJ(u8"ＭＳ 明朝"), &SJ(u8"ＭＳ 明朝"));
}

TEST(ShiftJISTest, LeadBytes) {
  const struct {
    int Byte;
    bool Lead;
  } cases[] = {{0x00, false}, {0x41, false}, {0x80, false}, {0x81, true}, {0x9F, true},
               {0xA0, false}, {0xB1, false}, {0xDF, false}, {0xE0, true}, {0xEB, true},
               {0xEF, true},  {0xF0, false}, {0xFC, false}, {0xFF, false}};
  for (const auto& c : cases) EXPECT_EQ(IsSJISLeadByte(static_cast<uint8_t>(c.Byte)), c.Lead) << c.Byte;
  EXPECT_TRUE(IsGaijiLeadByte(0xEB));
  EXPECT_TRUE(IsGaijiLeadByte(0xEC));
  EXPECT_FALSE(IsGaijiLeadByte(0xED));
}

TEST(ShiftJISTest, IteratorNeverReadsPastTheEnd) {
  // "A", a double-byte character whose trail byte is "\", a half-width kana, a gaiji and a lead
  // byte cut off by the end of the text.
  const std::string text("A\x95\x5C\xB1\xEB\x9F\x82", 7);
  std::vector<std::pair<size_t, uint16_t>> seen;
  for (const TSJISChar& c : TSJISChars(text)) {
    seen.emplace_back(c.Length, c.Code);
    EXPECT_LE(c.Offset + c.Length, text.size());
  }
  const std::vector<std::pair<size_t, uint16_t>> expected = {
      {1, 0x41}, {2, 0x955C}, {1, 0xB1}, {2, 0xEB9F}, {1, 0x82}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(SJISLength(text), 5u);
  EXPECT_EQ(SJISLength(""), 0u);
  EXPECT_EQ(SJISCharAt(text, 7).Length, 0u);
  EXPECT_EQ(SJISCharAt(text, 100).Length, 0u);
  const TSJISChar g = SJISCharAt(text, 4);
  EXPECT_TRUE(g.DoubleByte());
  EXPECT_EQ(g.Lead(), 0xEB);
  EXPECT_EQ(g.Trail(), 0x9F);
  // A view that ends inside the buffer stops there, whatever follows in memory.
  const std::string_view cut(text.data(), 2);
  EXPECT_EQ(SJISCharAt(cut, 1).Length, 1u);
}

}  // namespace
