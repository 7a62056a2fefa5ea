/*
 * Splits Shift-JIS text into one- and two-byte characters, with SJISLength stepping by the lengths
 * SJISCharAt reports.
 */
#include "screen/ShiftJIS.h"

TSJISChar SJISCharAt(std::string_view text, size_t offset) {
  TSJISChar c;
  c.Offset = offset;
  if (offset >= text.size()) return c;
  const auto lead = static_cast<uint8_t>(text[offset]);
  if (IsSJISLeadByte(lead) && offset + 1 < text.size()) {
    c.Length = 2;
    c.Code = static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(text[offset + 1]));
  } else {
    c.Length = 1;
    c.Code = lead;
  }
  return c;
}

size_t SJISLength(std::string_view text) {
  size_t n = 0;
  // Length is at least 1 inside the text, so the loop always advances.
  for (size_t i = 0; i < text.size(); i += SJISCharAt(text, i).Length) ++n;
  return n;
}
