/*
 * Opens, reads, writes and replaces files through a record that holds one descriptor. A name is
 * first turned into a real path, game names by way of the resolver, and opening then accepts
 * regular files alone. Ordinary writes change the file in place, while a replacement gathers them
 * in a temporary file that is renamed over the target on close. A failed write is remembered in
 * the record, so the close refuses the commit even when the caller ignored the result.
 */
#include "screen/TMyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/GamePath.h"
#include "shell/GameFolder.h"

TMyFileSystemCalls MyFileSystemCalls = {::write, ::fsync, ::close, ::rename};

namespace {

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// The part of fileName below GameFolder, or nothing when the name does not lie in it.
bool GameRelative(const std::string& fileName, std::string& relative) {
  if (!fileName.empty() && fileName[0] == '/') {
    const std::string& folder = GameFolder;
    if (folder.empty() || fileName.compare(0, folder.size(), folder) != 0) return false;
    // A folder stored with a trailing separator has already matched it, so the next character
    // needs no test.
    if (fileName.size() > folder.size() && !IsSeparator(folder.back()) &&
        !IsSeparator(fileName[folder.size()]))
      return false;  // "/games/ab" is not inside "/games/a"
    // With the folder "/games/a", "/games/a/x.dat" leaves "/x.dat", leading separator included;
    // the folder's own name leaves an empty string.
    relative = fileName.substr(folder.size());
    return true;
  }
  relative = fileName;
  return true;
}

// Opens without blocking on a FIFO or device, and keeps only regular files.
int OpenRegular(const std::string& path, int flags, mode_t createMode = 0) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, createMode);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  const int fl = fcntl(fd, F_GETFL);
  // Non-blocking mode is needed for the open alone; later reads and writes expect ordinary
  // blocking behaviour.
  if (fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Flushing the directory makes a rename in it last through a power loss. Failure is ignored,
// because the rename has already taken effect.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string MyFileNativePath(const std::string& fileName, bool forWriting) {
  std::string relative;
  if (!GameRelative(fileName, relative)) return fileName;
  if (GameFolder.empty()) return std::string();
  auto path = forWriting ? GamePathForWriting(GameFolder, relative) : ResolveGamePath(GameFolder, relative);
  return path ? *path : std::string();
}

TMyFile::~TMyFile() {
  if (!ReplaceTemp.empty()) {
    MyFileAbandon(*this);
  } else if (Handle >= 0) {
    ::close(Handle);
  }
}

// A record still open is closed first, which commits a replacement pending in it;
// MyFileOpenReplace drops one instead.
bool MyFileOpen(TMyFile& file, const std::string& fileName, uint8_t mode) {
  if (file.Handle >= 0) MyFileClose(file);
  const std::string existing = MyFileNativePath(fileName, false);
  int fd = -1;
  switch (mode) {
    case 1:
    case 2: {
      const int access = mode == 1 ? O_WRONLY : O_RDWR;
      // There is no O_TRUNC here, so the old contents stay until they are overwritten.
      if (!existing.empty()) fd = OpenRegular(existing, access);
      if (fd < 0) {
        // Created as new, replacing whatever stood under that name.
        const std::string target = MyFileNativePath(fileName, true);
        if (!target.empty()) fd = OpenRegular(target, O_RDWR | O_CREAT | O_TRUNC, 0644);
      }
      break;
    }
    default:
      if (!existing.empty()) fd = OpenRegular(existing, O_RDONLY);
  }
  file.Handle = fd;
  file.LastResult = fd;
  return fd >= 0;
}

bool MyFileClose(TMyFile& file) {
  if (!file.ReplaceTemp.empty()) {
    bool ok = !file.ReplaceFailed && file.Handle >= 0;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (ok) ok = MyFileSystemCalls.Fsync(file.Handle) == 0;
    if (file.Handle >= 0 && MyFileSystemCalls.Close(file.Handle) != 0) ok = false;
    // The handle is given up even when the close failed, since its number may soon belong to
    // another file.
    file.Handle = -1;
    if (ok) ok = MyFileSystemCalls.Rename(file.ReplaceTemp.c_str(), file.ReplaceTarget.c_str()) == 0;
    if (ok) {
      SyncFolder(FolderOf(file.ReplaceTarget));
    } else {
      ::unlink(file.ReplaceTemp.c_str());
    }
    file.ReplaceTemp.clear();
    file.ReplaceTarget.clear();
    file.ReplaceFailed = false;
    file.LastResult = ok ? 0 : -1;
    return ok;
  }
  if (file.Handle < 0) return false;
  const int rc = MyFileSystemCalls.Close(file.Handle);
  file.Handle = -1;
  return rc == 0;
}

// An empty file and a failed query both return 0; LastResult tells them apart, with 0 for the
// first and -1 for the second.
int32_t MyFileSize(TMyFile& file) {
  struct stat st;
  if (file.Handle < 0 || fstat(file.Handle, &st) != 0) {
    file.LastResult = -1;
    return 0;
  }
  const int32_t size = st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
  file.LastResult = size;
  return size;
}

// Loops over short reads until count is reached or the file ends: asked for 10 with 4 left, it
// returns 4. An error returns -1 even after some bytes arrived.
int32_t MyFileRead(TMyFile& file, void* buffer, int32_t count) {
  if (file.Handle < 0 || count < 0) return file.LastResult = -1;
  int32_t done = 0;
  auto* p = static_cast<uint8_t*>(buffer);
  while (done < count) {
    const ssize_t n = ::read(file.Handle, p + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return file.LastResult = -1;
    if (n == 0) break;
    done += static_cast<int32_t>(n);
  }
  return file.LastResult = done;
}

int32_t MyFileWrite(TMyFile& file, const void* buffer, int32_t count) {
  if (file.Handle < 0 || count < 0) {
    file.ReplaceFailed = true;
    return file.LastResult = -1;
  }
  int32_t done = 0;
  const auto* p = static_cast<const uint8_t*>(buffer);
  while (done < count) {
    const ssize_t n = MyFileSystemCalls.Write(file.Handle, p + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure, otherwise the loop might never end. If 6 of 10
    // bytes went out before it, the result is 6, and ReplaceFailed still blocks the commit.
    if (n <= 0) {
      file.ReplaceFailed = true;
      return file.LastResult = done > 0 ? done : -1;
    }
    done += static_cast<int32_t>(n);
  }
  return file.LastResult = done;
}

bool MyFileOpenReplace(TMyFile& file, const std::string& fileName) {
  if (file.Handle >= 0 || !file.ReplaceTemp.empty()) MyFileAbandon(file);
  const std::string target = MyFileNativePath(fileName, true);
  file.Handle = -1;
  file.LastResult = -1;
  if (target.empty()) return false;
  const std::string folder = FolderOf(target);
  const std::string base = target.substr(target.rfind('/') + 1);
  // The temporary file shares the target's folder because a rename cannot cross file systems. For
  // "/save/a.dat" the pattern is "/save/.a.dat.XXXXXX", and mkostemp fills in the X's in place.
  std::string temp = folder + "/." + base + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // The new file gets the permissions of the one it replaces.
  struct stat st;
  fchmod(fd, ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
  file.Handle = fd;
  file.LastResult = fd;
  file.ReplaceTarget = target;
  // A non-empty ReplaceTemp is what marks the record as a replacement for the close and the
  // destructor, so it is set only once the file exists.
  file.ReplaceTemp = temp;
  file.ReplaceFailed = false;
  return true;
}

void MyFileAbandon(TMyFile& file) {
  if (file.Handle >= 0) ::close(file.Handle);
  file.Handle = -1;
  if (!file.ReplaceTemp.empty()) ::unlink(file.ReplaceTemp.c_str());
  file.ReplaceTemp.clear();
  file.ReplaceTarget.clear();
  file.ReplaceFailed = false;
}

bool MyFileReplace(const std::string& fileName, const void* buffer, int32_t count) {
  TMyFile f;
  if (!MyFileOpenReplace(f, fileName)) return false;
  // The result can be dropped, as MyFileClose returns false after a failed write. A count of 0
  // succeeds and leaves an empty target.
  MyFileWrite(f, buffer, count);
  return MyFileClose(f);
}

bool MyFileReadWhole(const std::string& fileName, std::vector<uint8_t>& data, size_t maxSize) {
  TMyFile f;
  if (!MyFileOpen(f, fileName, 0)) return false;
  struct stat st;
  // The size is checked before any memory is taken, and a refusal here leaves data untouched. The
  // INT32_MAX limit keeps the cast for MyFileRead in range.
  if (fstat(f.Handle, &st) != 0 || st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxSize ||
      st.st_size > INT32_MAX) {
    MyFileClose(f);
    return false;
  }
  data.assign(static_cast<size_t>(st.st_size), 0);
  const int32_t n = MyFileRead(f, data.data(), static_cast<int32_t>(data.size()));
  MyFileClose(f);
  if (n < 0) return false;
  data.resize(static_cast<size_t>(n));  // a file that shrank meanwhile gives what it still holds
  return true;
}
