/*
 * Turns sound-effect text into numbered records and strings them into one chain per effect number.
 * Both loaders end in ParseSoundData, which wipes the old records and then goes line by line: a
 * SOUND line claims the next record and links it, and the TONE, VOL and NOISE lines after it fill
 * that record. Links are record numbers, with 0 as the end of a chain. The lookups answer
 * out-of-range numbers with an empty record or 0.
 */
#include "sound/TSoundBank.h"

#include <vector>

#include "sound/ScriptText.h"

namespace {

// Keeps the low 16 bits, so large values wrap instead of saturating: 40000 becomes -25536.
int16_t Word(int64_t v) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v)));
}

// The fourth number is inverted: 0 makes the sweep repeat, anything else makes it hold its end.
void SetSweep(TSoundSweep& sweep, const std::array<int32_t, 5>& v, int32_t multiplier) {
  sweep.Start = Word(v[0]);
  sweep.Sweep = Word(v[1]);
  sweep.Steps = Word(static_cast<int64_t>(v[2]) * multiplier);
  sweep.Repeat = v[3] == 0 ? 1 : 0;
}

}  // namespace

void TSoundBank::ClearSounds() {
  Sounds.fill(TSoundData{});
  SoundMap.fill(0);
}

// The reference points into the bank, so a later parse changes the record under whoever still
// holds it.
const TSoundData& TSoundBank::Sound(int32_t n) const {
  static const TSoundData kNone{};
  return (n >= 1 && n <= kSoundRecords) ? Sounds[n] : kNone;
}

uint8_t TSoundBank::FirstSound(int32_t n) const {
  return (n >= 0 && n < kSoundEffects) ? SoundMap[n] : 0;
}

uint8_t TSoundBank::FirstPlayableSound(int32_t n) const {
  uint8_t r = FirstSound(n);
  // A chain never holds more than every record once.
  for (int32_t guard = 0; r != 0 && guard < kSoundRecords; ++guard) {
    if (Sound(r).Length != 0) return r;
    r = Sound(r).Next;
  }
  return 0;
}

bool TSoundBank::ParseSoundData(const char* text, size_t length) {
  ClearSounds();
  int32_t count = 0;             // records made so far
  int32_t effect = -1;           // the effect whose chain takes records without "@"; -1 none
  TSoundData* record = nullptr;  // the record that TONE, VOL and NOISE lines fill; none when ignored
  int32_t tmul = 1;
  int32_t vmul = 0;
  ForEachLine(std::string_view(text, length), [&](std::string_view line) {
    if (line.empty() || line[0] == ';') return;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon >= 255) return;
    const std::string_view key = line.substr(0, colon);
    std::string_view data = line.substr(colon + 1);
    if (key == "SOUND") {
      record = nullptr;
      const bool numbered = !data.empty() && data[0] == '@';
      while (!data.empty() && data[0] == '@') data.remove_prefix(1);
      const std::array<int32_t, 5> v = ParseNumbers<5>(data);
      // A leading effect number shifts the other fields by one: length is then v[1] instead of
      // v[0].
      const int first = numbered ? 1 : 0;
      if (numbered) effect = v[0];
      // Effect numbers outside 0..63 have no place in the map: the record, and the records that
      // follow it without a number, are dropped. So is a record beyond the 128th, or one that
      // comes before any numbered record.
      if (effect < 0 || effect >= kSoundEffects) {
        effect = -1;
        return;
      }
      if (count >= kSoundRecords) return;
      // Counting up first keeps record 0 unused, which lets 0 mean "none" in the map and in Next.
      const uint8_t n = static_cast<uint8_t>(++count);
      record = &Sounds[n];
      record->Length = Word(v[first]);
      tmul = v[first + 1] == 0 ? 1 : v[first + 1];
      // Unlike tmul, a 0 here stays 0: every volume sweep of the record then gets 0 steps and
      // holds its start level.
      vmul = v[first + 2];
      if (SoundMap[effect] == 0) {
        SoundMap[effect] = n;
      } else {
        // A repeated effect number extends its chain at the tail rather than replacing it.
        uint8_t last = SoundMap[effect];
        while (Sounds[last].Next != 0) last = Sounds[last].Next;
        Sounds[last].Next = n;
      }
      return;
    }
    if (record == nullptr) return;
    const std::array<int32_t, 5> v = ParseNumbers<5>(data);
    if (key == "TONE1" || key == "TONE2") {
      SetSweep(record->Tone[key[4] - '1'], v, tmul);
    } else if (key == "VOL1" || key == "VOL2") {
      SetSweep(record->Vol[key[3] - '1'], v, vmul);
    } else if (key == "NOISE") {
      record->NoiseMix = static_cast<uint8_t>(v[0]);
      record->NoiseStart = static_cast<uint8_t>(v[1]);
      record->NoiseSweep = static_cast<int8_t>(v[2]);
      // Noise steps scale with the tone multiplier, so 10 steps at tmul 3 give 30.
      record->NoiseSteps = Word(static_cast<int64_t>(v[3]) * tmul);
      record->NoiseRepeat = v[4] == 0 ? 1 : 0;
    }
  });
  return true;
}

bool TSoundBank::LoadSoundFromMemory(const char* text, size_t length) {
  std::vector<char> copy(length + 1, '\0');
  NormalizeScript(text, length, copy.data());
  return ParseSoundData(copy.data(), length);
}

bool TSoundBank::LoadSoundFile(const std::string& folder, std::string_view name) {
  const std::optional<std::vector<char>> text = ReadScriptFile(folder, name);
  // Returning before the parse leaves the effects loaded earlier in place.
  if (!text) return false;
  return ParseSoundData(text->data(), text->size() - 1);
}
