/*
 * Checks the small number, string and memory helpers, mostly through tables of inputs and expected
 * results. The rows favour the edges: values that do not fit 16 bits, sums beyond 32 bits, shift
 * counts of 32 and more, and double-byte characters whose second byte looks like a letter. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "screen/Helpers.h"

namespace {

struct TPadCase {
  int32_t Value;
  int N;
  const char* Expected;
};

TEST(HelpersTest, ZeroPadTable) {
  // The value is taken as a signed 16-bit number: 65535 is -1 and 40000 is -25536. Zeros go in
  // front of the sign, so -1 in 3 places is "0-1". A number longer than N is kept whole, N of zero
  // or less adds nothing, and widths of 16 and 200 give an empty string.
  const TPadCase cases[] = {
      {7, 3, "007"},        {1234, 2, "1234"},           {-5, 4, "00-5"}, {0, 1, "0"},   {5, 0, "5"},
      {-5, -3, "-5"},       {42, 15, "000000000000042"}, {42, 16, ""},    {42, 200, ""}, {65535, 3, "0-1"},
      {40000, 6, "-25536"}, {32767, 5, "32767"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZeroPad(c.Value, c.N), c.Expected) << c.Value << " in " << c.N;
}

TEST(HelpersTest, TwoAndThreeDigits) {
  const TPadCase cases[] = {
      {0, 3, "000"},   {7, 3, "007"},     {99, 3, "099"}, {999, 3, "999"}, {1234, 3, "1234"}, {-5, 3, "0-5"},
      {-42, 3, "-42"}, {-123, 3, "-123"}, {3, 2, "03"},   {10, 2, "10"},   {100, 2, "100"},   {-1, 2, "-1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.N == 3 ? ThreeDigits(c.Value) : TwoDigits(c.Value), c.Expected) << c.Value << " in " << c.N;
  }
}

TEST(HelpersTest, ExtraDigitsCountsUnsigned16Bits) {
  // Counts the decimal digits after the first, using the low 16 bits only: 65546 is 10 modulo
  // 65536, which has one extra digit.
  const std::pair<uint32_t, int> cases[] = {{0, 0},     {9, 0},     {10, 1},         {99, 1},    {100, 2},
                                            {999, 2},   {1000, 3},  {9999, 3},       {10000, 4}, {65535, 4},
                                            {65536, 0}, {65546, 1}, {0xFFFFFFFFu, 4}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(ExtraDigits(value), expected) << value;
}

struct TClampCase {
  int32_t Value, Delta, Max, Min, Add, Sub;
};

TEST(HelpersTest, ClampMaximumFirstThenMinimum) {
  // The sum must not wrap before it is clamped: INT32_MAX + 1 stays at INT32_MAX, and 0 -
  // INT32_MIN, which 32 bits cannot hold, gives the maximum. In the second row 5 is first cut to
  // 3, then raised to the minimum 4.
  const TClampCase cases[] = {
      {5, 10, 12, 0, 12, 0},
      {5, 0, 3, 4, 4, 4},  // min above max: min wins
      {5, 2, 100, 0, 7, 3},
      {INT32_MAX, 1, INT32_MAX, 0, INT32_MAX, INT32_MAX - 1},
      {INT32_MIN, 1, 0, INT32_MIN, INT32_MIN + 1, INT32_MIN},
      {INT32_MAX, INT32_MAX, 9999, -9999, 9999, 0},
      {INT32_MIN, INT32_MAX, 9999, -9999, -1, -9999},
      {0, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX},
      {-3, -4, 10, -5, -5, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AddClamp(c.Value, c.Delta, c.Max, c.Min), c.Add) << c.Value << " + " << c.Delta;
    EXPECT_EQ(SubClamp(c.Value, c.Delta, c.Max, c.Min), c.Sub) << c.Value << " - " << c.Delta;
  }
}

TEST(HelpersTest, ShiftBitsTable) {
  // A positive count shifts right and a negative one left. Counts of 32 or more either way must
  // give 0, which a plain C++ shift does not promise, as it is undefined there.
  const struct {
    uint32_t Value;
    int8_t Count;
    uint32_t Expected;
  } cases[] = {
      {1, -7, 128},
      {1, -31, 0x80000000u},
      {0x80000000u, 31, 1},
      {0xFFFFFFFFu, 4, 0x0FFFFFFFu},  // zeros come in from the top
      {12345, 0, 12345},
      {static_cast<uint32_t>(-100), 5, 0x07FFFFFCu},
      {1, 32, 0},
      {1, -32, 0},
      {0xFFFFFFFFu, -128, 0},
      {0xFFFFFFFFu, 127, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShiftBits(c.Value, c.Count), c.Expected) << c.Value << " by " << int{c.Count};
  // Callers keeping the low 16 bits of a right shift get the floor of the quotient.
  EXPECT_EQ(static_cast<int16_t>(ShiftBits(static_cast<uint32_t>(-100), 5)), -4);
  EXPECT_EQ(static_cast<int16_t>(ShiftBits(static_cast<uint32_t>(-100), 6)), -2);
}

TEST(HelpersTest, BufToStrStopsAtNulOrN) {
  const char abc[] = {'A', 'B', 'C', 0, 'X'};
  EXPECT_EQ(BufToStr(abc, 8), "ABC");
  EXPECT_EQ(BufToStr(abc, 2), "AB");
  EXPECT_EQ(BufToStr(abc, 0), "");
  EXPECT_EQ(BufToStr(abc, -4), "");
  // No terminating zero here, so only the count keeps the read inside the array.
  const char full[16] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  EXPECT_EQ(BufToStr(full, 16), "0123456789abcdef");
  std::vector<char> big(300, 'z');
  EXPECT_EQ(BufToStr(big.data(), 300).size(), 255u);  // at most 255 bytes
  const char sjis[] = {'\x82', '\x60', 0};
  EXPECT_EQ(BufToStr(sjis, 3), std::string("\x82\x60"));
}

TEST(HelpersTest, UpperCaseSJISPassesOverTrailBytes) {
  // Raising a trail byte would turn one double-byte character into another, so the scan has to
  // step over lead and trail together: in 82 61 61 only the last byte is a letter.
  const std::pair<std::string, std::string> cases[] = {
      {"bgm01", "BGM01"},
      {"\x82\x61\x61", "\x82\x61\x41"},  // the first 0x61 is a trail byte
      {"\x80zz", "\x80zZ"},              // 0x80 counts as a lead byte here
      {"\xF0zz", "\xF0zZ"},              // and so does 0xF0..0xFF
      {"\xA0zz", "\xA0ZZ"},              // a half-width kana is a single byte
      {"ab\x82", "AB\x82"},              // a lead byte at the end
      {"Mixed-Case_z", "MIXED-CASE_Z"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(UpperCaseSJIS(in), out) << in;
}

TEST(HelpersTest, RemoveSpacesKeepsFullWidthBlanks) {
  EXPECT_EQ(RemoveSpaces(" M S  Gothic "), "MSGothic");
  EXPECT_EQ(RemoveSpaces("\x81\x40 a"),
            "\x81\x40"
            "a");
  EXPECT_EQ(RemoveSpaces(std::string(1000, ' ') + "x"), "x");
}

TEST(HelpersTest, SwapFillAndMove) {
  std::string a = "first", b = "second";
  SwapStrings(a, b);
  EXPECT_EQ(a, "second");
  EXPECT_EQ(b, "first");

  uint8_t buf[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  // The result points just past the last byte written. The bytes on both sides of the filled five
  // are there to show a write out of range.
  EXPECT_EQ(FillBytes(buf + 1, 5, 0xAB), buf + 6);
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + 8),
            (std::vector<uint8_t>{1, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 1, 1}));
  EXPECT_EQ(FillBytes(buf, 0, 9), buf);

  // Overlapping moves in both directions come out right.
  uint8_t fwd[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  // The source comes first and the destination second, the reverse of memmove.
  MoveBytes(fwd + 2, fwd, 5);
  EXPECT_EQ(std::vector<uint8_t>(fwd, fwd + 8), (std::vector<uint8_t>{2, 3, 4, 5, 6, 5, 6, 7}));
  uint8_t bwd[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  MoveBytes(bwd, bwd + 2, 5);
  EXPECT_EQ(std::vector<uint8_t>(bwd, bwd + 8), (std::vector<uint8_t>{0, 1, 0, 1, 2, 3, 4, 7}));

  char text[] = "abcdef";
  EXPECT_EQ(PtrOffset(static_cast<void*>(text), 3), static_cast<void*>(text + 3));
}

}  // namespace
