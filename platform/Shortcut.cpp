/*
 * Follows a Windows shortcut to a file or folder on this machine. ResolveShortcut loads the file,
 * ParseShellLink extracts the Windows paths as UTF-8, and MapLinkPath turns each into a local
 * path, or an empty string when it cannot. Drive letters go through the replaceable
 * MapDriveLetter, so its current value decides where absolute paths lead.
 */
#include "platform/Shortcut.h"

#include <fstream>
#include <iterator>

#include "platform/Encoding.h"
#include "platform/GamePath.h"

namespace {

constexpr uint8_t KLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                    0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// Bounds-checked little-endian reads. A read past the end returns 0 and clears Ok, which is never
// set again, so one check can cover several reads. It refers to the caller's bytes, which must
// outlive it.
struct TReader {
  const std::vector<uint8_t>& B;
  bool Ok = true;
  uint32_t U16(size_t at) {
    if (at + 2 > B.size()) return Ok = false, 0;
    return B[at] | (B[at + 1] << 8);
  }
  uint32_t U32(size_t at) {
    if (at + 4 > B.size()) return Ok = false, 0;
    return B[at] | (B[at + 1] << 8) | (B[at + 2] << 16) | (uint32_t(B[at + 3]) << 24);
  }
  // Stops at a zero byte, at end or at the end of the data; a start beyond them gives an empty
  // string and leaves Ok alone.
  std::string CString(size_t at, size_t end) {
    std::string s;
    while (at < end && at < B.size() && B[at] != 0) s += static_cast<char>(B[at++]);
    return s;
  }
};

// Does no bounds checks: the caller must make sure that 2 * count bytes exist from at onwards.
std::string Utf16ToUtf8(const std::vector<uint8_t>& b, size_t at, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    uint32_t c = b[at + 2 * i] | (b[at + 2 * i + 1] << 8);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count) {
      const uint32_t lo = b[at + 2 * i + 2] | (b[at + 2 * i + 3] << 8);
      // A surrogate pair becomes one code point, and the extra ++i consumes its second half: D83D
      // DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      if (lo >= 0xDC00 && lo <= 0xDFFF) c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00), ++i;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// An empty result means the letter is not mapped, which makes MapLinkPath give up on the path.
std::string DefaultDrive(char letter) {
  if (letter == 'C' || letter == 'c') return "/";
  return "";
}

}  // namespace

std::string (*MapDriveLetter)(char letter) = DefaultDrive;

// Walks the file front to back, since each optional part starts where the previous one ends. When
// it returns false, link may already hold some fields.
bool ParseShellLink(const std::vector<uint8_t>& b, TShellLink& link) {
  TReader r{b};
  // The header must both declare 0x4C bytes and actually have them, which also makes the
  // fixed-offset reads below stay in range.
  if (r.U32(0) != 0x4C || b.size() < 0x4C) return false;
  for (int i = 0; i < 16; ++i)
    if (b[4 + i] != KLinkClsid[i]) return false;
  const uint32_t flags = r.U32(0x14);
  const bool unicode = flags & 0x80;
  size_t at = 0x4C;
  // The stored length leaves out its own two bytes: a length of 0x14 moves at from 0x4C to 0x62.
  if (flags & 0x01) at += 2 + r.U16(at);  // target ID list: skipped, the paths below say enough
  if (flags & 0x02) {
    const size_t start = at;
    const uint32_t size = r.U32(start);
    const uint32_t infoFlags = r.U32(start + 8);
    const size_t end = start + size;
    // Without a local path, or with a block running past the file, LocalBasePath is left as it
    // was; at still moves on by the declared size.
    if (r.Ok && (infoFlags & 1) && end <= b.size()) {
      const uint32_t baseOffset = r.U32(start + 16);
      const uint32_t suffixOffset = r.U32(start + 24);
      std::string base = r.CString(start + baseOffset, end);
      std::string suffix = r.CString(start + suffixOffset, end);
      link.LocalBasePath = SjisToUtf8(base + suffix);
    }
    at = end;
  }
  // String data: name, relative path, working folder, arguments, icon location, in that order.
  const uint32_t kinds[] = {0x04, 0x08, 0x10, 0x20, 0x40};
  for (uint32_t kind : kinds) {
    if (!(flags & kind)) continue;
    const uint32_t count = r.U16(at);
    if (!r.Ok) return false;
    at += 2;
    // The count is in characters, so 5 of them take 10 bytes in a Unicode link.
    const size_t bytes = unicode ? count * 2u : count;
    if (at + bytes > b.size()) return false;
    std::string text = unicode ? Utf16ToUtf8(b, at, count)
                               : SjisToUtf8(std::string(reinterpret_cast<const char*>(&b[at]), count));
    // Strings of the other kinds are not kept, but they must still be stepped over to find the
    // next one.
    if (kind == 0x08) link.RelativePath = text;
    if (kind == 0x10) link.WorkingDir = text;
    at += bytes;
  }
  return r.Ok;
}

std::string MapLinkPath(const std::string& windowsPath, const std::string& linkFolder) {
  if (windowsPath.empty()) return "";
  std::string name = windowsPath;
  for (char& c : name)
    if (c == '\\') c = '/';
  // "C:\GAMES\A" is split into the mapped root for C and "/GAMES/A", which is looked up below that
  // root.
  if (name.size() >= 2 && name[1] == ':') {
    const std::string root = MapDriveLetter ? MapDriveLetter(name[0]) : "";
    if (root.empty()) return "";
    auto p = ResolveGamePath(root, name.substr(2));
    return p ? *p : "";
  }
  // An absolute name without a drive letter is taken exactly as spelled, with no lookup through
  // ResolveGamePath.
  if (name[0] == '/') return PathExists(name) ? name : "";
  // A relative name may climb out of the link's folder: that is the user's own link, not game data.
  std::string path = linkFolder;
  size_t i = 0;
  while (i < name.size()) {
    size_t next = name.find('/', i);
    std::string part = name.substr(i, next == std::string::npos ? std::string::npos : next - i);
    i = next == std::string::npos ? name.size() : next + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      path += "/..";
      continue;
    }
    // Each part is looked up in the folder found so far, so one missing part makes the whole
    // result empty.
    auto p = ResolveGamePath(path, part);
    if (!p) return "";
    path = *p;
  }
  return path;
}

bool ResolveShortcut(void*, const std::string& linkFile, std::string& targetPath,
                     std::string& workingFolder) {
  std::ifstream in(linkFile, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TShellLink link;
  if (!ParseShellLink(bytes, link)) return false;
  const size_t slash = linkFile.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : linkFile.substr(0, slash);
  // The relative path goes first, so a link moved together with its target still works.
  std::string target = MapLinkPath(link.RelativePath, folder);
  if (target.empty()) target = MapLinkPath(link.LocalBasePath, folder);
  if (target.empty()) return false;
  targetPath = target;
  // May be empty although the call succeeds. On failure neither output is changed.
  workingFolder = MapLinkPath(link.WorkingDir, folder);
  return true;
}
