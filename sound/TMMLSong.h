#pragma once
// A compiled MML song: one bytecode stream per music channel and per macro, and the FM voices and
// SSG envelopes the channels select.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sound/TVoiceData.h"

// Bytecode opcodes. Notes are 0..11 (C to B), each followed by its length in ticks.
enum : uint8_t {
  kOpRest = 12,
  kOpRestW = 13,
  kOpOctave = 14,
  kOpDefaultLength = 15,
  kOpGate = 16,
  kOpVolume = 17,
  kOpVoice = 18,
  kOpTempo = 19,
  kOpDetune = 20,
  kOpTie = 21,
  kOpPortamento = 22,
  kOpVolumeLFO = 23,
  kOpPitchLFO = 24,
  kOpVolumeLFOOff = 25,
  kOpPitchLFOOff = 26,
  kOpOctaveUp = 27,
  kOpOctaveDown = 28,
  kOpLoopStart = 29,
  kOpLoopEnd = 30,
  kOpMacro = 31,
  kOpSync = 32,
  kOpEnd = 33,
};

// Argument bytes after each opcode; opcodes above 33 have none.
int32_t OpcodeArguments(uint8_t opcode);

// 0 drums (key D), 1..3 FM, 4..6 SSG.
constexpr int32_t kMusicChannels = 7;
constexpr int32_t kMacroCount = 256;
constexpr int32_t kVoiceCount = 21;     // FM voices 0..20
constexpr int32_t kEnvelopeCount = 20;  // SSG envelopes 1..20

// Length dots in 8-bit arithmetic: each dot adds half of the previous addition.
uint8_t DottedLength(uint8_t length, int32_t dots);

class TMMLSong {
 public:
  // Compiles normalised text (see NormalizeScript), replacing the channels, macros and envelopes;
  // the voices keep their values until a text redefines them. Always True.
  bool ParseMML(const char* text, size_t length);
  // Normalises a copy of the text and compiles it.
  bool LoadMMLFromMemory(const char* text, size_t length);
  // Reads and compiles an MML file of the game folder; False when it is missing or cannot be
  // read whole (the song then stays as it was).
  bool LoadMMLFile(const std::string& folder, std::string_view name);

  // Each channel's bytecode, ending with kOpEnd; absent for a channel without a line.
  std::array<std::optional<std::vector<uint8_t>>, kMusicChannels> ChannelStart;
  // Each macro's bytecode, ending with kOpEnd; absent for a macro named but never defined.
  std::array<std::optional<std::vector<uint8_t>>, kMacroCount> Macros;
  std::array<TVoiceData, kVoiceCount> Voices{};
  std::array<TSSGEnvelope, kEnvelopeCount + 1> Envelopes;  // 1..20; entry 0 stays empty
  // The macro names of the last compile, by number.
  std::vector<std::string> MacroNames;

 private:
  void CompileMMLLine(bool isChannel, int32_t number, std::string_view text);
  int32_t FindOrAddMacro(std::string_view name);
  void Emit(bool isChannel, int32_t number, std::initializer_list<uint8_t> bytes);
  void DefineVoiceHeader(int32_t voice, std::string_view text);
  void DefineOperator(int32_t voice, int32_t op, std::string_view text);
  void DefineSSGEnvelope(int32_t envelope, std::string_view text);
};
