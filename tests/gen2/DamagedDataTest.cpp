// Every file of the demo game, damaged one way at a time, must never crash the player: the game either
// runs on or ends with the one game-data message. The sanitizer build is what catches reads out of bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Encoding.h"
#include "shell/Settings.h"
#include "shell/TGameForm.h"
#include "tools/lib/TempFolder.h"
#include "tools/lib/demo/DemoGame.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

enum class Damage { Empty, Half, OneShort, FFStart, FFMiddle, Random1, Random2, Random3, Folder };

struct DamageCase {
  Damage Kind;
  const char* Name;
};

const DamageCase Damages[] = {
    {Damage::Empty, "empty"},
    {Damage::Half, "half"},
    {Damage::OneShort, "one byte short"},
    {Damage::FFStart, "0xFF start"},
    {Damage::FFMiddle, "0xFF middle"},
    {Damage::Random1, "random seed 1"},
    {Damage::Random2, "random seed 2"},
    {Damage::Random3, "random seed 3"},
    {Damage::Folder, "a folder"},
};

Bytes ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A run of 0xFF long enough to cover a header and the first records' counts and sizes.
void FillFF(Bytes& b, size_t from) {
  const size_t end = std::min(b.size(), from + 64);
  for (size_t i = from; i < end; ++i) b[i] = 0xFF;
}

void Apply(Damage kind, const fs::path& file) {
  Bytes b = ReadAll(file);
  switch (kind) {
    case Damage::Empty:
      b.clear();
      break;
    case Damage::Half:
      b.resize(b.size() / 2);
      break;
    case Damage::OneShort:
      if (!b.empty()) b.pop_back();
      break;
    case Damage::FFStart:
      FillFF(b, 0);
      break;
    case Damage::FFMiddle:
      FillFF(b, b.size() / 2);
      break;
    case Damage::Random1:
    case Damage::Random2:
    case Damage::Random3: {
      std::mt19937 random(static_cast<unsigned>(kind));
      for (uint8_t& c : b) c = static_cast<uint8_t>(random());
      break;
    }
    case Damage::Folder:
      fs::remove(file);
      fs::create_directory(file);
      return;
  }
  WriteAll(file, b);
}

// The title picture, the gaiji, the effect file and the music may be missing or unreadable: the
// game runs on without them.
bool IsSound(const std::string& relative) {
  return relative == "sound.dat" || relative.rfind("dat_bgm/", 0) == 0;
}
bool Optional(const std::string& relative) {
  return relative == "dat_rpg/title.dat" || relative == "dat_rpg/gaiji.dat" || IsSound(relative);
}

// The demo game is written once; every case copies it fresh, which is much cheaper than drawing it again.
struct Pristine {
  Pristine() {
    WriteDemoGame(Folder.Path());
    for (const auto& e : fs::recursive_directory_iterator(Folder.Path()))
      if (e.is_regular_file()) Files.push_back(fs::relative(e.path(), Folder.Path()).generic_string());
    std::sort(Files.begin(), Files.end());
  }
  TTempFolder Folder;
  std::vector<std::string> Files;
};

const Pristine& Demo() {
  static const Pristine demo;
  return demo;
}

struct Outcome {
  bool Terminated;
  std::vector<std::string> Messages;
};

// Starts the player on the folder and plays the title's new game for 150 frames. Songs and effects
// are only read with a sound device, and rendering them is the slow part, so only the sound files'
// cases get one.
Outcome Play(const std::string& folder, bool sound) {
  ResetSettingsGlobals();
  THeadlessApplication app;
  app.NoSoundDevice = !sound;
  Application = &app;
  {
    TGameForm form(app);
    form.FormCreate({folder});
    for (int i = 0; i < 150 && !app.Terminated(); ++i) {
      if (i == 40) app.PressKey(vk::Return);
      if (i == 42) app.ReleaseKey(vk::Return);
      if (i == 70) app.PressKey(vk::Return);
      if (i == 72) app.ReleaseKey(vk::Return);
      app.FireTimer(form.MillisecondsToNextTick());
    }
  }
  Application = nullptr;
  ResetSettingsGlobals();
  return {app.Terminated(), app.Messages};
}

class DamagedData : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedData, EachFileDamagedRunsOnOrEndsInTheGameDataMessage) {
  const DamageCase d = GetParam();
  const std::vector<std::string>& files = Demo().Files;
  ASSERT_FALSE(files.empty());
  TTempFolder folder;
  const std::string message = U8(u8"ゲームデータが異常です");
  for (const std::string& relative : files) {
    SCOPED_TRACE(relative);
    fs::remove_all(folder.Path());
    fs::create_directories(folder.Path());
    fs::copy(Demo().Folder.Path(), folder.Path(), fs::copy_options::recursive);
    Apply(d.Kind, fs::path(folder.Path()) / relative);
    const Outcome o = Play(folder.Path(), IsSound(relative));
    if (Optional(relative)) {
      EXPECT_TRUE(o.Messages.empty()) << SjisToUtf8(o.Messages.front());
      EXPECT_FALSE(o.Terminated);
    } else if (!o.Messages.empty()) {
      ASSERT_EQ(o.Messages.size(), 1u);
      EXPECT_EQ(SjisToUtf8(o.Messages[0]), message);
      EXPECT_TRUE(o.Terminated);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedData, ::testing::ValuesIn(Damages),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                           std::string name;
                           for (const char* c = info.param.Name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
