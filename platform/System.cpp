/*
 * Wraps the POSIX calls behind the instance lock, the clock and the folder names. Both clock
 * functions consult one shared fixed time before asking the system. The functions that return a
 * folder give it a final slash, so callers can append a file name directly.
 */
#include "platform/System.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>

TSingleInstance::TSingleInstance(const std::string& name) {
  const std::string path = RuntimeFolder() + name + ".lock";
  FFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (FFd < 0) return;
  // Fails at once instead of waiting when another process holds the lock. The kernel drops the
  // lock when its holder exits, even after a crash, so a leftover lock file does no harm.
  if (flock(FFd, LOCK_EX | LOCK_NB) != 0) {
    close(FFd);
    FFd = -1;
  }
}

TSingleInstance::~TSingleInstance() {
  if (FFd >= 0) {
    flock(FFd, LOCK_UN);
    close(FFd);
  }
}

namespace {

std::optional<TDateTime> Fixed;

// std::tm counts years from 1900 and months from 0. Microseconds are cut, not rounded: 999,999
// gives 999 ms.
TDateTime FromTm(const std::tm& t, long usec) {
  return TDateTime{t.tm_year + 1900,
                   t.tm_mon + 1,
                   t.tm_mday,
                   t.tm_hour,
                   t.tm_min,
                   t.tm_sec,
                   static_cast<int>(usec / 1000)};
}

}  // namespace

TDateTime LocalNow() {
  if (Fixed) return *Fixed;
  timeval tv;
  gettimeofday(&tv, nullptr);
  std::tm t;
  localtime_r(&tv.tv_sec, &t);
  return FromTm(t, tv.tv_usec);
}

TDateTime UtcNow() {
  // A fixed time is returned as it stands, with no conversion from local time to UTC.
  if (Fixed) return *Fixed;
  timeval tv;
  gettimeofday(&tv, nullptr);
  std::tm t;
  gmtime_r(&tv.tv_sec, &t);
  return FromTm(t, tv.tv_usec);
}

void FixClock(const TDateTime& local) {
  Fixed = local;
}
void UnfixClock() {
  Fixed.reset();
}

std::string ProgramFolder() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return CurrentFolder();
  // readlink writes no terminating zero, so the string is built from the returned length.
  std::string p(buf, n);
  const size_t slash = p.rfind('/');
  return slash == std::string::npos ? CurrentFolder() : p.substr(0, slash + 1);
}

std::string UserDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative value is ignored, and the path under HOME is used instead.
  if (xdg && *xdg == '/') return std::string(xdg) + "/mirelo/";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share/mirelo/";
}

std::string RuntimeFolder() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg && *xdg == '/' && access(xdg, W_OK) == 0) return std::string(xdg) + "/";
  const char* tmp = std::getenv("TMPDIR");
  std::string t = tmp && *tmp == '/' ? tmp : "/tmp";
  if (t.back() != '/') t += '/';
  return t;
}

std::string CurrentFolder() {
  char buf[PATH_MAX];
  if (!getcwd(buf, sizeof(buf))) return "./";
  std::string p(buf);
  if (p.back() != '/') p += '/';
  return p;
}

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  size_t i = 0;
  // Creates each level in turn: "/a/b" tries "/a", then "/a/b". The empty piece before the first
  // slash is skipped.
  while (i <= path.size()) {
    const size_t next = path.find('/', i);
    partial = path.substr(0, next == std::string::npos ? path.size() : next);
    if (!partial.empty()) {
      if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    if (next == std::string::npos) break;
    i = next + 1;
  }
  // EEXIST is also reported for an ordinary file of that name, so the final check confirms a
  // folder.
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FolderWritable(const std::string& path) {
  // Creating files in a folder takes search permission as well as write permission.
  return access(path.c_str(), W_OK | X_OK) == 0;
}
