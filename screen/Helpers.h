#pragma once

// Small stateless helpers shared by the loaders, windows and engines. Strings hold Shift-JIS bytes.

#include <cstddef>
#include <cstdint>
#include <string>

// Stores value into count bytes from buf; returns the address just past the last byte stored.
void* FillBytes(void* buf, std::uint32_t count, std::uint8_t value);

// Copies count bytes; overlapping ranges come out right.
void MoveBytes(const void* source, void* dest, std::uint32_t count);

// count >= 0: logical right shift; count < 0: left shift by -count. Counts of 32 or more in either
// direction give 0.
std::uint32_t ShiftBits(std::uint32_t value, std::int8_t count);

// Decimal digits of the value taken as unsigned 16-bit, less one (0 for 0..9, 4 for 10000..65535).
int ExtraDigits(std::uint32_t value);

// value + delta (or value - delta), lowered to max when above it, then raised to min when below it,
// so min wins when min > max. Computed wide: no overflow for any arguments.
std::int32_t AddClamp(std::int32_t value, std::int32_t delta, std::int32_t max, std::int32_t min);
std::int32_t SubClamp(std::int32_t value, std::int32_t delta, std::int32_t max, std::int32_t min);

// The bytes of buf up to the first NUL, at most n (n is cut to 0..255).
std::string BufToStr(const void* buf, int n);

// value as signed 16-bit, right-aligned in n characters, blanks among the first n - 1 turned into "0"
// (so -5 in 4 gives "00-5"); an empty string when n is 16 or more.
std::string ZeroPad(std::int32_t value, int n);
std::string ThreeDigits(std::int32_t value);
std::string TwoDigits(std::int32_t value);

inline void* PtrOffset(void* address, std::ptrdiff_t offset) {
  return static_cast<std::uint8_t*>(address) + offset;
}
inline const void* PtrOffset(const void* address, std::ptrdiff_t offset) {
  return static_cast<const std::uint8_t*>(address) + offset;
}

void SwapStrings(std::string& a, std::string& b);

// Removes every byte 0x20; full-width blanks stay.
std::string RemoveSpaces(const std::string& s);

// a..z become A..Z except in the byte after a lead byte (here 0x80..0x9F or 0xE0..0xFF).
std::string UpperCaseSJIS(const std::string& s);
