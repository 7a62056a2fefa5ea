/*
 * Converts text through two long-lived iconv converters and checks UTF-8 by hand. Both directions
 * share Convert, which loops over the input, empties a small buffer into the result and steps over
 * what does not convert.
 */
#include "platform/Encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <mutex>

namespace {

// iconv converters are kept open: texts convert often (every settings line, every message box).
struct TConverter {
  iconv_t Handle;
  std::mutex Lock;
  TConverter(const char* to, const char* from) : Handle(iconv_open(to, from)) {}
};

TConverter& ToUtf8() {
  static TConverter c("UTF-8", "CP932");
  return c;
}

TConverter& ToSjis() {
  static TConverter c("CP932", "UTF-8");
  return c;
}

// Converts as much as converts; on a bad sequence emits the replacement and skips skipBytes.
std::string Convert(TConverter& c, std::string_view in, const std::string& replacement, bool* valid) {
  std::string out;
  if (valid) *valid = true;
  // Without a converter the text comes back unchanged and is reported as not valid.
  if (c.Handle == reinterpret_cast<iconv_t>(-1)) {
    if (valid) *valid = false;
    return std::string(in);
  }
  // The converter is shared by all callers and carries state between iconv calls.
  std::lock_guard<std::mutex> guard(c.Lock);
  // Drops any shift state left by the previous text.
  iconv(c.Handle, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[1024];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof(buffer);
    size_t r = iconv(c.Handle, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    if (r == static_cast<size_t>(-1)) {
      // The buffer was merely full; iconv has advanced src and srcLeft, so the next round resumes
      // there.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (truncated sequence): replace one byte (or one UTF-8 character) and go on.
      if (valid) *valid = false;
      out += replacement;
      size_t skip = 1;
      const unsigned char lead = static_cast<unsigned char>(*src);
      // From UTF-8 the whole character is skipped, so a lead byte E2 drops three bytes and yields
      // one "?", not three.
      if (&c == &ToSjis()) {
        if (lead >= 0xF0)
          skip = 4;
        else if (lead >= 0xE0)
          skip = 3;
        else if (lead >= 0xC0)
          skip = 2;
        // A character cut off at the end must not make srcLeft wrap below zero.
        if (skip > srcLeft) skip = srcLeft;
      }
      src += skip;
      srcLeft -= skip;
      iconv(c.Handle, nullptr, nullptr, nullptr, nullptr);
    }
  }
  char* dst = buffer;
  size_t dstLeft = sizeof(buffer);
  // Writes out whatever the converter still holds back.
  iconv(c.Handle, nullptr, nullptr, &dst, &dstLeft);
  out.append(buffer, dst - buffer);
  return out;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  return Convert(ToUtf8(), sjis, "\xEF\xBF\xBD", nullptr);
}

std::string Utf8ToSjis(std::string_view utf8, bool* valid) {
  return Convert(ToSjis(), utf8, "?", valid);
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      // n counts the continuation bytes after the lead.
      n = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // The last byte needed is at i + n: a three-byte lead with one byte after it fails here,
    // before any read past the end.
    if (i + n >= text.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      const unsigned char t = static_cast<unsigned char>(text[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}
