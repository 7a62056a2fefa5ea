// mml2wav: renders an MML song, or one sound effect of a sound.dat, through the player's own
// synthesizer into a 22,050 Hz 16-bit mono WAV file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"
#include "sound/ScriptText.h"
#include "sound/TEffectPlayer.h"
#include "sound/TMMLSong.h"
#include "sound/TMusicRenderer.h"
#include "sound/TSoundBank.h"

namespace {

const char* const kUsage =
    "usage: mml2wav [--seconds S] [--sound sound.dat] [--effect N] FILE.mml|sound.dat OUT.wav\n"
    "\n"
    "Renders a song (FILE.mml, S seconds, 30 by default; the drums play the effects of --sound,\n"
    "else of a sound.dat beside the song) or one sound effect N (0..63) of a sound.dat, until it\n"
    "ends or S seconds have passed, as 22,050 Hz 16-bit mono PCM.\n"
    "\n"
    "  --seconds S      length of the song, or the longest effect (0 < S <= 3600)\n"
    "  --sound FILE     the effect file whose effects 0..9 are the song's drums\n"
    "  --effect N       render effect N of the sound.dat given as FILE\n"
    "  --help           this text\n";

// Returns the exit code, so that main can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "mml2wav: %s\n", message.c_str());
  return 2;
}

// A file named on the command line, read like a game's file: from its folder, by its name.
std::optional<std::vector<char>> ReadText(const std::string& file) {
  const std::filesystem::path path(file);
  // A bare file name has no parent path, so the current folder stands in for it.
  const std::string folder = path.has_parent_path() ? path.parent_path().string() : std::string(".");
  return ReadScriptFile(folder, "\\" + path.filename().string());
}

bool EndsWithDat(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  // Raises only the letters a to z, so "sound.dat" and "SOUND.Dat" both match.
  for (char& c : ext) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return ext == ".DAT";
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 30;
  std::string soundFile;
  // -1 means that no effect was asked for, as 0 is a valid number.
  int effect = -1;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given last, without its value, fails the tests below and falls through to the
    // usage text.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--seconds" && hasValue) {
      char* end = nullptr;
      seconds = std::strtod(argv[++i], &end);
      // Written as a negated range so that NaN, which strtod accepts, is refused too: both of its
      // comparisons are false.
      if (end == argv[i] || *end != '\0' || !(seconds > 0 && seconds <= 3600)) return Fail("bad --seconds");
    } else if (arg == "--sound" && hasValue) {
      soundFile = argv[++i];
    } else if (arg == "--effect" && hasValue) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0' || n < 0 || n > 63) return Fail("bad --effect (0..63)");
      effect = static_cast<int>(n);
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" does not come here; it is taken as a file name.
      std::fputs(kUsage, stderr);
      return 2;
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string& input = files[0];
  const std::string& output = files[1];
  // 30 seconds at 22,050 Hz are 661,500 samples.
  const size_t maxSamples = static_cast<size_t>(seconds * kSampleRate);
  std::vector<int16_t> samples;
  std::vector<int16_t> chunk(kChunkSamples);
  TSoundBank sounds;

  // --effect makes the input an effect file whatever its extension. A .dat file without it plays
  // effect 0.
  if (effect >= 0 || EndsWithDat(input)) {
    const std::optional<std::vector<char>> text = ReadText(input);
    if (!text) return Fail("cannot read " + input);
    // The length passed leaves out the last element of the vector that ReadText returned.
    sounds.ParseSoundData(text->data(), text->size() - 1);
    if (effect < 0) effect = 0;
    TEffectPlayer player(sounds);
    // PlaySound has to come before the loop, which runs only while SEGenerating is set; a refusal
    // ends the program before an output file is written.
    if (!player.PlaySound(effect)) return Fail("effect " + std::to_string(effect) + " has nothing to play");
    // The flag is checked between chunks, so the chunk in which the effect ends is kept whole.
    while (player.SEGenerating && samples.size() < maxSamples) {
      player.RenderSoundChunk(chunk.data());
      samples.insert(samples.end(), chunk.begin(), chunk.end());
    }
  } else {
    const std::optional<std::vector<char>> text = ReadText(input);
    if (!text) return Fail("cannot read " + input);
    if (!soundFile.empty()) {
      // An effect file named explicitly must be readable, or the program stops before rendering.
      const std::optional<std::vector<char>> effects = ReadText(soundFile);
      if (!effects) return Fail("cannot read " + soundFile);
      sounds.ParseSoundData(effects->data(), effects->size() - 1);
    } else {
      const std::filesystem::path path(input);
      sounds.LoadSoundFile(path.has_parent_path() ? path.parent_path().string() : ".", "\\sound.dat");
    }
    TMMLSong song;
    song.ParseMML(text->data(), text->size() - 1);
    // The song is parsed and the effects are loaded before the renderer is built on them, and both
    // outlive it.
    TMusicRenderer renderer(song, sounds);
    // Only the length ends this loop; the renderer is not asked whether the song is over.
    while (samples.size() < maxSamples) {
      renderer.RenderMusicChunk(chunk.data());
      samples.insert(samples.end(), chunk.begin(), chunk.end());
    }
    // Whole chunks usually overshoot the requested length, so the excess is cut off to give
    // exactly maxSamples.
    samples.resize(maxSamples);
  }
  if (!WriteWav(output, samples, kSampleRate)) return Fail("cannot write " + output);
  return 0;
}
