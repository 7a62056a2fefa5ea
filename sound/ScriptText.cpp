/*
 * Turns a script file of the game folder into a NUL-separated block and reads decimal numbers out
 * of such text. ReadScriptFile resolves the path, loads the bytes and normalises them in place, so
 * its callers get finished lines. ParseInt works on its own.
 */
#include "sound/ScriptText.h"

#include <cstring>
#include <fstream>

#include "platform/GamePath.h"

// out never runs ahead of i, so writing over the source cannot spoil bytes still to be read.
char* NormalizeScript(const char* source, size_t length, char* destination) {
  size_t out = 0;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(source[i]);
    if (c >= 'a' && c <= 'z') {
      destination[out++] = static_cast<char>(c - 'a' + 'A');
    } else if (c == 0x0D || c == 0x0A) {
      // A CR LF pair therefore leaves an empty line between two lines.
      destination[out++] = '\0';
    } else if (c >= 0x21) {
      destination[out++] = static_cast<char>(c);
    }
  }
  if (out < length) std::memset(destination + out, 0, length - out);
  return destination + length;
}

int32_t ParseInt(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  // Negated while unsigned, so "-2147483648" is read without signed overflow.
  return static_cast<int32_t>(negative ? 0u - value : value);
}

std::optional<std::vector<char>> ReadScriptFile(const std::string& folder, std::string_view name) {
  constexpr std::streamoff kMaxScriptBytes = 16 << 20;  // scripts hold some kilobytes
  const std::optional<std::string> path = ResolveGamePath(folder, name);
  if (!path) return std::nullopt;
  std::ifstream file(*path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  const std::streamoff size = file.tellg();
  if (size < 0 || size > kMaxScriptBytes) return std::nullopt;
  // The extra byte stays outside the length given to NormalizeScript, so even a full last line
  // ends in a NUL.
  std::vector<char> text(static_cast<size_t>(size) + 1, '\0');
  file.seekg(0);
  if (!file.read(text.data(), size)) return std::nullopt;  // a short read is a damaged file
  NormalizeScript(text.data(), static_cast<size_t>(size), text.data());
  return text;
}
