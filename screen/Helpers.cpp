/*
 * Checks or clamps counts, shift distances and lengths before the library call or operator that
 * depends on them. AddClamp and SubClamp share one 64-bit clamp, and the fixed-width number
 * formatters go through ZeroPad. Strings are handled byte by byte, with UpperCaseSJIS stepping
 * over double-byte characters.
 */
#include "screen/Helpers.h"

#include <algorithm>
#include <cstring>
#include <utility>

void* FillBytes(void* buf, std::uint32_t count, std::uint8_t value) {
  if (count > 0) std::memset(buf, value, count);
  return static_cast<std::uint8_t*>(buf) + count;
}

void MoveBytes(const void* source, void* dest, std::uint32_t count) {
  if (count > 0) std::memmove(dest, source, count);
}

std::uint32_t ShiftBits(std::uint32_t value, std::int8_t count) {
  // C++ leaves shifts by 32 or more undefined on a 32-bit value, hence the explicit 0. A count of
  // -4 turns 1 into 16.
  if (count >= 0) return count >= 32 ? 0 : value >> count;
  const int left = -static_cast<int>(count);
  return left >= 32 ? 0 : value << left;
}

int ExtraDigits(std::uint32_t value) {
  const std::uint32_t v = value & 0xFFFF;
  if (v >= 10000) return 4;
  if (v >= 1000) return 3;
  if (v >= 100) return 2;
  if (v >= 10) return 1;
  return 0;
}

namespace {

std::int32_t Clamp64(std::int64_t r, std::int32_t max, std::int32_t min) {
  if (r > max) r = max;
  if (r < min) r = min;
  // Lossless, since r now lies between two 32-bit bounds or equals one.
  return static_cast<std::int32_t>(r);
}

}  // namespace

std::int32_t AddClamp(std::int32_t value, std::int32_t delta, std::int32_t max, std::int32_t min) {
  return Clamp64(static_cast<std::int64_t>(value) + delta, max, min);
}

std::int32_t SubClamp(std::int32_t value, std::int32_t delta, std::int32_t max, std::int32_t min) {
  return Clamp64(static_cast<std::int64_t>(value) - delta, max, min);
}

std::string BufToStr(const void* buf, int n) {
  // Must precede the casts to size_t, where a negative n would become a huge length.
  n = std::clamp(n, 0, 255);
  const auto* p = static_cast<const char*>(buf);
  const void* nul = n > 0 ? std::memchr(p, 0, static_cast<std::size_t>(n)) : nullptr;
  const std::size_t len =
      nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - p) : static_cast<std::size_t>(n);
  return std::string(p, len);
}

std::string ZeroPad(std::int32_t value, int n) {
  if (n >= 16) return std::string();
  // The cast wraps: 70000 becomes 4464, and ZeroPad(70000, 3) returns all four digits.
  std::string s = std::to_string(static_cast<std::int16_t>(value));
  if (n > 0 && s.size() < static_cast<std::size_t>(n))
    s.insert(0, static_cast<std::size_t>(n) - s.size(), ' ');
  // Padding has made s at least n long, so the index stays inside it.
  for (int i = 0; i < n - 1; ++i) {
    if (s[static_cast<std::size_t>(i)] == ' ') s[static_cast<std::size_t>(i)] = '0';
  }
  return s;
}

std::string ThreeDigits(std::int32_t value) {
  return ZeroPad(value, 3);
}

std::string TwoDigits(std::int32_t value) {
  return ZeroPad(value, 2);
}

void SwapStrings(std::string& a, std::string& b) {
  std::swap(a, b);
}

std::string RemoveSpaces(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s) {
    if (c != ' ') r.push_back(c);
  }
  return r;
}

std::string UpperCaseSJIS(const std::string& s) {
  std::string r = s;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const auto b = static_cast<unsigned char>(r[i]);
    if ((b >= 0x80 && b <= 0x9F) || b >= 0xE0) {
      // A trail byte can equal a lower-case letter: in 0x83 0x61 the 0x61 must stay. After a final
      // lead byte the loop simply ends.
      ++i;  // the trail byte is passed over, whatever it is
    } else if (b >= 'a' && b <= 'z') {
      r[i] = static_cast<char>(b - 'a' + 'A');
    }
  }
  return r;
}
