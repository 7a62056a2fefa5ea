#pragma once
// What the kit's drive letters mean on this machine. Games and the settings file speak of drives
// ("有効ドライブ: CD", shortcuts to "D:\GAMES"); here C is the root folder, D the home folder, and the
// letters from E on are the mounted removable media and extra disks, in the order of their mount points.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using TDriveTable = std::array<std::string, 26>;  // A to Z; empty for a letter without a folder

// The table for a home folder and a list of media folders (letters E to Z, the rest dropped).
TDriveTable MakeDriveTable(const std::string& homeFolder, const std::vector<std::string>& mediaFolders);

// The mount points of a mounts list (the format of /proc/self/mounts) that are media or extra disks:
// those under /media, /run/media and /mnt, sorted. Octal escapes such as \040 are decoded.
std::vector<std::string> MediaMountPoints(std::string_view mountsText);

// Reads the home folder and the mounted media anew and installs the table for the whole player
// (shortcut targets with a drive letter are mapped through it as well).
void RefreshDriveTable();
// Installs a given table (for tests).
void SetDriveTable(const TDriveTable& table);

// The folder of a drive letter (either case), empty when the letter stands for nothing here.
std::string DriveFolder(char letter);
// Bit n set when the letter 'A' + n has a folder: the drives present.
uint32_t DrivesPresent();
