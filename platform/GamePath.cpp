/*
 * Turns names from game data into real paths in two steps: SplitGamePath cuts a name into
 * components or refuses it, then FindEntry matches them against the disk one folder at a time.
 * ResolveGamePath demands that every component exists, while GamePathForWriting lets the last one
 * be new. Nothing is cached, so each call sees the folders as they are at that moment.
 */
#include "platform/GamePath.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

bool IsLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

// Finds the entry of dir named like name; exact match wins over a case-insensitive one.
std::optional<std::string> FindEntry(const std::string& dir, const std::string& name) {
  const std::string exact = dir + "/" + name;
  struct stat st;
  // lstat does not follow links, so a link whose target is missing still counts as an entry here.
  if (lstat(exact.c_str(), &st) == 0) return exact;
  DIR* d = opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = readdir(d)) {
    std::string_view entry(e->d_name);
    if (entry == "." || entry == "..") continue;
    if (SameIgnoringAsciiCase(entry, name)) {
      // Several entries may differ only in case; take the first in byte order for a stable answer.
      std::string candidate = dir + "/" + std::string(entry);
      if (!found || candidate < *found) found = candidate;
    }
  }
  closedir(d);
  return found;
}

// A lone "/" survives, since the loop stops at one character.
std::string StripTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

}  // namespace

std::optional<std::vector<std::string>> SplitGamePath(std::string_view name) {
  std::vector<std::string> parts;
  std::string current;
  if (name.size() >= 2 && name[1] == ':') return std::nullopt;  // a drive letter
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    // The pair is copied whole, so in 0x83 0x5C the second byte stays part of the character and
    // does not split the name. A lead byte at the very end is handled as a single byte.
    if (IsLeadByte(c) && i + 1 < name.size()) {
      current += name[i];
      current += name[i + 1];
      ++i;
      continue;
    }
    if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
      continue;
    }
    if (c == 0) return std::nullopt;
    if (c == ':') return std::nullopt;
    current += name[i];
  }
  if (!current.empty()) parts.push_back(current);
  // Whole components are compared, so "a..b" passes, while a ".." component is refused wherever it
  // stands.
  for (const std::string& p : parts)
    if (p == "." || p == "..") return std::nullopt;
  return parts;
}

std::optional<std::string> ResolveGamePath(const std::string& folder, std::string_view name) {
  auto parts = SplitGamePath(name);
  if (!parts || folder.empty()) return std::nullopt;
  std::string path = StripTrailingSlashes(folder);
  // Each match becomes the folder searched for the next component. A name without components
  // yields the folder itself.
  for (const std::string& part : *parts) {
    auto next = FindEntry(path, part);
    if (!next) return std::nullopt;
    path = *next;
  }
  return path;
}

std::optional<std::string> GamePathForWriting(const std::string& folder, std::string_view name) {
  auto parts = SplitGamePath(name);
  if (!parts || parts->empty() || folder.empty()) return std::nullopt;
  std::string path = StripTrailingSlashes(folder);
  for (size_t i = 0; i + 1 < parts->size(); ++i) {
    auto next = FindEntry(path, (*parts)[i]);
    if (!next || !IsFolder(*next)) return std::nullopt;
    path = *next;
  }
  // An entry that differs only in case is reused: writing SAVE.DAT where save.dat exists targets
  // save.dat instead of creating a second file.
  auto last = FindEntry(path, parts->back());
  return last ? *last : path + "/" + parts->back();
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}
