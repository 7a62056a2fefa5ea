#pragma once
// The file record through which every loader and save routine reaches the file system.
//
// Names: a name that begins with GameFolder, or any name that is not an absolute path (such as
// "\dat_rpg\player.dat"), is a game file and is found through the game-path resolver: letter case
// does not matter and nothing outside the game folder can be reached. Other absolute paths (the
// program's folder, temporary folders) are used as they are.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct TMyFile {
  int32_t Handle = -1;      // negative when closed or when the last open failed
  int32_t LastResult = -1;  // raw result of the last operation

  // Set while the record writes a replacement of ReplaceTarget into ReplaceTemp.
  std::string ReplaceTarget;
  std::string ReplaceTemp;
  bool ReplaceFailed = false;

  TMyFile() = default;
  TMyFile(const TMyFile&) = delete;
  TMyFile& operator=(const TMyFile&) = delete;
  // A record left open (a loader that raised an exception half-way) closes its handle; an unfinished
  // replacement is abandoned and the old file stays.
  ~TMyFile();
};

// Modes: 0 read; 1 write (created when it cannot be opened); 2 read and write (likewise); any
// other read. Opening an existing file never shortens it. Only regular files open.
bool MyFileOpen(TMyFile& file, const std::string& fileName, uint8_t mode);
// False only when the close itself failed. A record holding a replacement commits it here: see
// MyFileOpenReplace.
bool MyFileClose(TMyFile& file);
// The size of the open file (0 when the query failed; sizes beyond 2 GiB read as 2 GiB - 1).
int32_t MyFileSize(TMyFile& file);
// Read and write at the current position; the byte count, or -1 on failure.
int32_t MyFileRead(TMyFile& file, void* buffer, int32_t count);
int32_t MyFileWrite(TMyFile& file, const void* buffer, int32_t count);

// Replacing a file whole, for save files: the writes go to a temporary file beside the target, and
// MyFileClose flushes it to disk, closes it and renames it over the target. MyFileClose returns True
// only when every write, the flush, the close and the rename worked; otherwise the temporary file
// is removed and the target is as it was.
bool MyFileOpenReplace(TMyFile& file, const std::string& fileName);
// Drops an unfinished replacement; the target stays as it was.
void MyFileAbandon(TMyFile& file);
// The three steps at once.
bool MyFileReplace(const std::string& fileName, const void* buffer, int32_t count);

// Reads a whole file (mode 0) of at most maxSize bytes; False when it cannot be opened or read or is
// larger.
bool MyFileReadWhole(const std::string& fileName, std::vector<uint8_t>& data, size_t maxSize);

// The real path a name refers to (see above); empty when a game name is refused or not found.
// forWriting gives the path a new file of that name would get.
std::string MyFileNativePath(const std::string& fileName, bool forWriting);

// The system calls the record uses; tests replace them to make a step fail.
struct TMyFileSystemCalls {
  ssize_t (*Write)(int fd, const void* buffer, size_t count);
  int (*Fsync)(int fd);
  int (*Close)(int fd);
  int (*Rename)(const char* from, const char* to);
};
extern TMyFileSystemCalls MyFileSystemCalls;
