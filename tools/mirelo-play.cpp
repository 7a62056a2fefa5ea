// Runs the player without a screen on a simulated clock, one tick per frame, so that a game can be
// driven and watched by tests and by anyone else:
//   mirelo-play [--frames N] [--input FILE] [--shot FRAME:FILE.bmp]... [--log FILE] [--seed N]
//               [--date YYYY-MM-DDThh:mm:ss] [--wav FILE.wav] GAMEFOLDER
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/AudioOutput.h"
#include "platform/BmpWriter.h"
#include "platform/Encoding.h"
#include "platform/Keys.h"
#include "platform/System.h"
#include "shell/Random.h"
#include "shell/TGameForm.h"

namespace {

// One key press or release, applied just before the tick of its frame.
struct TInputLine {
  long Frame;
  TKeyCode Key;
  bool Down;
};

// Gives back 2, so a bad command line can be told from a run that showed a message box, which ends
// with 1.
int Usage(const char* why) {
  std::fprintf(stderr, "mirelo-play: %s\n", why);
  std::fprintf(stderr,
               "usage: mirelo-play [--frames N] [--input FILE] [--shot FRAME:FILE.bmp]... [--log FILE]\n"
               "                   [--seed N] [--date YYYY-MM-DDThh:mm:ss] [--wav FILE.wav] GAMEFOLDER\n");
  return 2;
}

bool ParseLong(const char* s, long& out) {
  char* end;
  // strtol reports overflow only through errno and never clears it, so an old error would
  // otherwise reject a good number.
  errno = 0;
  out = std::strtol(s, &end, 10);
  // Refuses empty text and trailing characters: "12x" fails because end stops at the x.
  return *s && !*end && errno == 0;
}

bool ParseDate(const std::string& s, TDateTime& t) {
  // sscanf returns the number of fields converted, so 6 means that none is missing.
  return std::sscanf(s.c_str(), "%d-%d-%dT%d:%d:%d", &t.Year, &t.Month, &t.Day, &t.Hour, &t.Minute,
                     &t.Second) == 6;
}

// Appends to lines, so several --input files add up in the order given. On failure, error names
// the file and, for a bad line, its number.
bool ReadInput(const std::string& path, std::vector<TInputLine>& lines, std::string& error) {
  std::ifstream in(path);
  if (!in) return error = "cannot read " + path, false;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // A comment runs from # to the end of the line; a line with nothing else is skipped but still
    // counted, so reported numbers match the file.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty()) continue;
    // A key name may contain blanks ("Keypad 8", "Left Shift"): everything between the frame and the action.
    long frame;
    // A frame, at least one word of key name and the action make three words the minimum.
    if (w.size() < 3 || !ParseLong(w[0].c_str(), frame))
      return error = path + ":" + std::to_string(number) + ": bad line", false;
    std::string name = w[1];
    // Joins the middle words with single blanks and stops before the action: "30 Left Shift down"
    // gives "Left Shift".
    for (size_t i = 2; i + 1 < w.size(); ++i) name += " " + w[i];
    const TKeyCode key = KeyFromName(name);
    const std::string& action = w.back();
    if (!key || (action != "down" && action != "up"))
      return error = path + ":" + std::to_string(number) + ": unknown key or action", false;
    lines.push_back({frame, key, action == "down"});
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = 0;
  std::vector<TInputLine> input;
  // A multimap, because one frame may be saved to several files.
  std::multimap<long, std::string> shots;
  std::string logPath, wavPath, folder;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read it again as an
    // option; null when there is none.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--frames") {
      const char* v = value();
      if (!v || !ParseLong(v, frames) || frames < 0) return Usage("--frames needs a count");
    } else if (a == "--input") {
      const char* v = value();
      std::string error;
      if (!v) return Usage("--input needs a file");
      if (!ReadInput(v, input, error)) return Usage(error.c_str());
    } else if (a == "--shot") {
      const char* v = value();
      // Splits at the first colon, so the file name may hold further ones, as in 30:C:\a.bmp.
      const char* colon = v ? std::strchr(v, ':') : nullptr;
      long f;
      if (!colon || !ParseLong(std::string(v, colon).c_str(), f)) return Usage("--shot needs FRAME:FILE.bmp");
      shots.emplace(f, colon + 1);
    } else if (a == "--log") {
      const char* v = value();
      if (!v) return Usage("--log needs a file");
      logPath = v;
    } else if (a == "--wav") {
      const char* v = value();
      if (!v) return Usage("--wav needs a file");
      wavPath = v;
    } else if (a == "--seed") {
      const char* v = value();
      long s;
      if (!v || !ParseLong(v, s)) return Usage("--seed needs a number");
      RandomizeFixed = true;
      // The conversion wraps modulo 2^32, so a seed of -1 becomes 4294967295.
      RandomizeSeed = static_cast<uint32_t>(s);
    } else if (a == "--date") {
      const char* v = value();
      TDateTime t;
      if (!v || !ParseDate(v, t)) return Usage("--date needs YYYY-MM-DDThh:mm:ss");
      FixClock(t);
    } else if (!a.empty() && a[0] == '-') {
      return Usage(("unknown option " + a).c_str());
    } else {
      folder = a;
    }
  }
  if (folder.empty()) return Usage("no game folder");

  std::FILE* log = nullptr;
  if (!logPath.empty() && !(log = std::fopen(logPath.c_str(), "w"))) return Usage("cannot write the log");

  // Declared outside the block below, so that the form, which refers to it, is destroyed first.
  THeadlessApplication app;
  app.CaptureSound = !wavPath.empty();
  Application = &app;
  long frame = 0;
  int status = 0;
  {
    TGameForm form(app);
    // Captures frame by reference, so each log line carries the frame current when it is written;
    // events during start-up are logged under 0.
    form.Trace = [&](const std::string& kind, const std::string& text) {
      if (log) std::fprintf(log, "%ld %s %s\n", frame, kind.c_str(), SjisToUtf8(text).c_str());
    };
    // Prints the text instead of waiting for an answer, and makes the exit code 1 even if the run
    // goes on.
    app.OnMessageBox = [&](const std::string& text) {
      std::fprintf(stderr, "%s\n", SjisToUtf8(text).c_str());
      status = 1;
    };
    // The hooks above must be set first, or traces and messages from creating the form would be
    // lost.
    form.FormCreate({folder});
    // The first event starts the game, the second sets the timer to 1 ms; frames follow.
    app.FireTimer(form.MillisecondsToNextTick());
    if (!app.Terminated()) app.FireTimer(form.MillisecondsToNextTick());
    // The recording covers the frames: nothing sounds before the first one.
    if (auto sound = app.SoundDevice()) sound->Captured.clear();
    size_t next = 0;
    std::string lastStatus;
    int32_t lastStatusTime = 0;
    for (frame = 1; frame <= frames && !app.Terminated(); ++frame) {
      // The input is read in list order and stops at the first line for a later frame. Lines
      // should therefore be in frame order: a line for frame 5 placed after one for frame 10 is
      // applied at 10.
      for (; next < input.size() && input[next].Frame <= frame; ++next) {
        if (input[next].Down)
          app.PressKey(input[next].Key);
        else
          app.ReleaseKey(input[next].Key);
      }
      // A key can end the game, and then no further tick may be fired.
      if (app.Terminated()) break;
      app.FireTimer(form.MillisecondsToNextTick());
      // Status lines are set by assignment; a new text or a renewed time shows a new one.
      if (form.StatusTime > 0 && (form.StatusText != lastStatus || form.StatusTime >= lastStatusTime))
        form.TraceEvent("Status", form.StatusText);
      // Forgetting the text once its time is up makes the same text count as new next time. While
      // it shows, a falling time, such as 50 to 49, is not traced again, but a return to 50 is.
      lastStatus = form.StatusTime > 0 ? form.StatusText : "";
      lastStatusTime = form.StatusTime;
      auto range = shots.equal_range(frame);
      for (auto it = range.first; it != range.second; ++it) {
        THeadlessDisplay* d = app.Display();
        // A picture needs a display that has flipped at least once. Failure is reported on stderr
        // but leaves the exit code alone.
        const bool ok = d && d->FlipCount() > 0 && WriteBmp8(it->second, d->Shown(), d->ScreenPalette());
        if (!ok) std::fprintf(stderr, "mirelo-play: no picture for frame %ld\n", frame);
      }
    }
    // A loop that runs to its end leaves frame one too high, 101 for --frames 100, and the Stop
    // line must carry the last frame played.
    if (frame > frames) frame = frames;
    // Stop marks a run that used up its frames; it is not written when the game ended itself.
    if (!app.Terminated() && log) std::fprintf(log, "%ld Stop\n", frame);
    if (!wavPath.empty()) {
      auto sound = app.SoundDevice();
      // Without a sound device, the file is still written, with no samples.
      if (!WriteWav(wavPath, sound ? sound->Captured : std::vector<int16_t>{}))
        std::fprintf(stderr, "mirelo-play: cannot write %s\n", wavPath.c_str());
    }
  }
  // Cleared only after the form's destructor has run, so the global pointer is valid throughout
  // the form's life.
  Application = nullptr;
  if (log) std::fclose(log);
  return status;
}
