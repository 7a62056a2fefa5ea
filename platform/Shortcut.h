#pragma once
// Windows shortcut (.lnk) files: the shell-link file format read for its target and working folder.
#include <cstdint>
#include <string>
#include <vector>

struct TShellLink {
  std::string LocalBasePath;  // as stored, Windows form ("C:\GAMES\A")
  std::string RelativePath;   // relative to the link file (".\GAMES\A")
  std::string WorkingDir;
};

// Parses the bytes of a shell-link file. False when they are not one.
bool ParseShellLink(const std::vector<uint8_t>& bytes, TShellLink& link);

// Maps a Windows path taken from a link to a path of this machine: a path relative to the link's
// folder is tried first, then the absolute path with its drive letter mapped (see MapDriveLetter),
// both found case-insensitively. Empty when nothing exists there.
std::string MapLinkPath(const std::string& windowsPath, const std::string& linkFolder);

// The folder a drive letter stands for on this machine ("C" the root folder unless told otherwise).
// The settings may install another table.
extern std::string (*MapDriveLetter)(char letter);

// Reads a shortcut file and finds what it points to. windowHandle is unused here (no dialogs).
bool ResolveShortcut(void* windowHandle, const std::string& linkFile, std::string& targetPath,
                     std::string& workingFolder);
