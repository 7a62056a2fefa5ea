#pragma once
// Services of the operating system that the shell uses: the single-instance lock, the time of day,
// the program's folder and the user's folders.
#include <cstdint>
#include <string>

// Holds the single-instance lock while it lives. Acquired() is false when another instance holds it.
class TSingleInstance {
 public:
  explicit TSingleInstance(const std::string& name);
  ~TSingleInstance();
  TSingleInstance(const TSingleInstance&) = delete;
  TSingleInstance& operator=(const TSingleInstance&) = delete;
  bool Acquired() const { return FFd >= 0; }

 private:
  int FFd = -1;
};

struct TDateTime {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// Local date and time; UTC time of day. Both can be fixed for reproducible runs.
TDateTime LocalNow();
TDateTime UtcNow();
void FixClock(const TDateTime& local);  // from now on both report this moment
void UnfixClock();

// The folder of the running program, with a final "/".
std::string ProgramFolder();
// The user's data folder for this program (XDG_DATA_HOME/mirelo or ~/.local/share/mirelo), with a final "/".
std::string UserDataFolder();
// A folder for runtime files (XDG_RUNTIME_DIR, else the temporary folder).
std::string RuntimeFolder();
std::string CurrentFolder();
bool MakeFolders(const std::string& path);
bool FolderWritable(const std::string& path);
