#pragma once
// Shift-JIS text as the kit's games and windows see it: a lead byte 0x81..0x9F or 0xE0..0xEF starts
// a double-byte character; the lead bytes 0xEB and 0xEC select a gaiji glyph.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Encoding.h"  // SJ(u8"...") for the system's own texts

inline bool IsSJISLeadByte(uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF);
}
inline bool IsGaijiLeadByte(uint8_t b) {
  return b == 0xEB || b == 0xEC;
}

struct TSJISChar {
  size_t Offset = 0;  // of its first byte
  size_t Length = 0;  // 1 or 2
  uint16_t Code = 0;  // the byte, or lead << 8 | trail
  bool DoubleByte() const { return Length == 2; }
  uint8_t Lead() const { return static_cast<uint8_t>(Length == 2 ? Code >> 8 : Code); }
  uint8_t Trail() const { return static_cast<uint8_t>(Length == 2 ? Code & 0xFF : 0); }
};

// The character at offset; a lead byte that is the text's last byte stands alone, so no character
// reaches past the end. Length 0 at or after the end.
TSJISChar SJISCharAt(std::string_view text, size_t offset);

// Walks the characters of a text from the start: for (TSJISChar c : TSJISChars(text)) ...
class TSJISChars {
 public:
  explicit TSJISChars(std::string_view text) : FText(text) {}
  class iterator {
   public:
    iterator(std::string_view text, size_t offset) : FText(text), FChar(SJISCharAt(text, offset)) {
      FChar.Offset = offset;
    }
    const TSJISChar& operator*() const { return FChar; }
    const TSJISChar* operator->() const { return &FChar; }
    iterator& operator++() {
      const size_t next = FChar.Offset + FChar.Length;
      FChar = SJISCharAt(FText, next);
      FChar.Offset = next;
      return *this;
    }
    bool operator==(const iterator& other) const { return FChar.Offset == other.FChar.Offset; }

   private:
    std::string_view FText;
    TSJISChar FChar;
  };
  iterator begin() const { return iterator(FText, 0); }
  iterator end() const { return iterator(FText, FText.size()); }

 private:
  std::string_view FText;
};

// Number of characters in the text.
size_t SJISLength(std::string_view text);
