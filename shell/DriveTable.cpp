/*
 * Keeps one table of drive folders for the whole process. RefreshDriveTable reads the environment
 * and the mounts list, MediaMountPoints filters and sorts the mounts, MakeDriveTable hands out the
 * letters, and SetDriveTable installs the result. DriveFolder and DrivesPresent answer from
 * whichever table was installed last.
 */
#include "shell/DriveTable.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/GamePath.h"
#include "platform/Shortcut.h"

namespace {

// Gives C its folder before any table has been installed.
TDriveTable Table = [] {
  TDriveTable t;
  t['C' - 'A'] = std::string(1, '/');
  return t;
}();

std::string DecodeMountField(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const char a = field[i + 1], b = field[i + 2], c = field[i + 3];
      // A first digit of at most 3 keeps the value within one byte: \040 gives 4 * 8 = 32, a
      // space, and \377 gives 255. Anything else is copied as it stands.
      if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
        out += static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0'));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

bool Under(const std::string& path, std::string_view root) {
  // The slash test keeps /mnt from matching /mntold, and the root itself does not count as being
  // under itself.
  return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/';
}

}  // namespace

TDriveTable MakeDriveTable(const std::string& homeFolder, const std::vector<std::string>& mediaFolders) {
  TDriveTable t;
  t['C' - 'A'] = std::string(1, '/');
  if (!homeFolder.empty()) t['D' - 'A'] = homeFolder;
  int letter = 'E' - 'A';
  for (const std::string& m : mediaFolders) {
    if (letter >= 26) break;
    // The root and the home folder already have C and D; skipping them uses up no letter.
    if (m.empty() || m == "/" || m == homeFolder) continue;
    t[letter++] = m;
  }
  return t;
}

std::vector<std::string> MediaMountPoints(std::string_view mountsText) {
  std::vector<std::string> points;
  std::istringstream lines{std::string(mountsText)};
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string device, point;
    if (!(words >> device >> point)) continue;
    const std::string path = DecodeMountField(point);
    if (Under(path, "/media") || Under(path, "/run/media") || Under(path, "/mnt")) points.push_back(path);
  }
  std::sort(points.begin(), points.end());
  // unique drops only neighbouring duplicates, so it relies on the sort before it.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

void RefreshDriveTable() {
  std::string home;
  // D stays empty unless HOME is an absolute path to an existing folder.
  if (const char* h = std::getenv("HOME"); h && *h == '/' && IsFolder(h)) home = h;
  std::string mounts;
  if (std::ifstream in("/proc/self/mounts"); in)
    mounts.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  SetDriveTable(MakeDriveTable(home, MediaMountPoints(mounts)));
}

void SetDriveTable(const TDriveTable& table) {
  Table = table;
  MapDriveLetter = DriveFolder;
}

std::string DriveFolder(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
  if (letter < 'A' || letter > 'Z') return "";
  return Table[letter - 'A'];
}

uint32_t DrivesPresent() {
  uint32_t mask = 0;
  // With only C and D present the mask is 4 + 8 = 12.
  for (int i = 0; i < 26; ++i)
    if (!Table[i].empty()) mask |= 1u << i;
  return mask;
}
