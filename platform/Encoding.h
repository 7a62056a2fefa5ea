#pragma once
// Conversion between the kit's text encoding (Shift-JIS, Windows code page 932) and UTF-8.
#include <string>
#include <string_view>

// Converts Shift-JIS bytes to UTF-8. Bytes that do not convert become U+FFFD.
std::string SjisToUtf8(std::string_view sjis);

// Converts UTF-8 to Shift-JIS. Characters without a Shift-JIS form become "?". When valid is given,
// it is set to whether every character converted.
std::string Utf8ToSjis(std::string_view utf8, bool* valid = nullptr);

// A UTF-8 literal as a plain string.
inline std::string U8(const char8_t* s) {
  return reinterpret_cast<const char*>(s);
}

// Whether the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

namespace mirelo_detail {
template <size_t N>
struct TFixedText {
  char Text[N];
  consteval TFixedText(const char8_t (&s)[N]) {
    for (size_t i = 0; i < N; ++i) Text[i] = static_cast<char>(s[i]);
  }
};
}  // namespace mirelo_detail

// The system's own texts are written in the source as UTF-8 and used as Shift-JIS at run time:
// SJ(u8"ゲームデータが異常です") converts once and keeps the bytes.
template <mirelo_detail::TFixedText T>
const std::string& SjisText() {
  static const std::string converted = Utf8ToSjis(std::string_view(T.Text, sizeof(T.Text) - 1));
  return converted;
}
#define SJ(text) (SjisText<text>())
