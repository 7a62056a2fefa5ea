#pragma once
// Little-endian numbers stored as bytes, for records laid over a file image. Being made of bytes
// only, a record built from them has no padding and may start at any address.
#include <cstdint>

struct TLE16 {
  uint8_t Bytes[2];

  operator uint16_t() const { return static_cast<uint16_t>(Bytes[0] | Bytes[1] << 8); }
  TLE16& operator=(uint16_t value) {
    Bytes[0] = static_cast<uint8_t>(value);
    Bytes[1] = static_cast<uint8_t>(value >> 8);
    return *this;
  }
};

struct TLEInt32 {
  uint8_t Bytes[4];

  operator int32_t() const {
    return static_cast<int32_t>(static_cast<uint32_t>(Bytes[0]) | static_cast<uint32_t>(Bytes[1]) << 8 |
                                static_cast<uint32_t>(Bytes[2]) << 16 |
                                static_cast<uint32_t>(Bytes[3]) << 24);
  }
  TLEInt32& operator=(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) Bytes[i] = static_cast<uint8_t>(v >> (8 * i));
    return *this;
  }
};

static_assert(sizeof(TLE16) == 2 && alignof(TLE16) == 1);
static_assert(sizeof(TLEInt32) == 4 && alignof(TLEInt32) == 1);

// A signed 16-bit number stored as two bytes.
struct TLEInt16 {
  uint8_t Bytes[2];

  operator int16_t() const { return static_cast<int16_t>(static_cast<uint16_t>(Bytes[0] | Bytes[1] << 8)); }
  TLEInt16& operator=(int16_t value) {
    const auto v = static_cast<uint16_t>(value);
    Bytes[0] = static_cast<uint8_t>(v);
    Bytes[1] = static_cast<uint8_t>(v >> 8);
    return *this;
  }
};

static_assert(sizeof(TLEInt16) == 2 && alignof(TLEInt16) == 1);
