/*
 * Compiles MML text into one byte stream per channel and macro, and fills the voice and envelope
 * tables on the way. ParseMML walks the lines: the key before the colon picks the target, and a
 * line without a colon goes on with the last channel, macro or envelope. CompileMMLLine cuts music
 * text into tokens and hands opcodes to Emit, which appends, so several lines for one channel form
 * one stream. The streams must be finished before a renderer takes pointers into them, because an
 * append can move the bytes.
 */
#include "sound/TMMLSong.h"

#include <limits>

#include "sound/ScriptText.h"

namespace {

// Bytes that begin a new token; every other byte belongs to the token before it.
bool StartsToken(char c) {
  switch (c) {
    case '\0':
    case '$':
    case '&':
    case '<':
    case '>':
    case '@':
    case 'I':
    case 'L':
    case 'M':
    case 'N':
    case 'O':
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
    case 'T':
    case 'U':
    case 'V':
    case 'W':
    case 'Y':
    case '{':
    case '}':
      return true;
    default:
      return c >= 'A' && c <= 'G';
  }
}

// The whole text as a decimal integer (an optional sign, then digits only); anything else,
// including a value beyond 32 bits, is 0.
int32_t WholeNumber(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return 0;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
    // The check inside the loop keeps the 64-bit sum from overflowing on long digit strings. It
    // lets 2147483648 through because that is valid after a minus sign; the test below refuses it
    // without one.
    if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return 0;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(value);
}

uint8_t LowByte(int32_t v) {
  return static_cast<uint8_t>(static_cast<uint32_t>(v));
}

// A length number: n above 0 becomes 64 div n ticks, dotted; 0 (the default length) stays.
uint8_t LengthByte(int32_t n, int32_t dots) {
  if (n <= 0) return LowByte(n);
  // With n = 8 and one dot, 64 / 8 = 8 ticks and the dot adds 4, giving 12. Above 64 the division
  // gives 0, which the renderer plays as the default length.
  return DottedLength(static_cast<uint8_t>(64 / n), dots);
}

}  // namespace

// The renderer steps over an instruction by 1 plus this count, so it must match the bytes
// CompileMMLLine emits; a mismatch would make arguments run as opcodes.
int32_t OpcodeArguments(uint8_t opcode) {
  if (opcode <= kOpTempo) return 1;
  switch (opcode) {
    case kOpDetune:
      return 2;
    case kOpPortamento:
    case kOpLoopStart:
    case kOpMacro:
      return 1;
    case kOpVolumeLFO:
    case kOpPitchLFO:
      return 3;
    default:
      return 0;
  }
}

uint8_t DottedLength(uint8_t length, int32_t dots) {
  uint8_t half = length;
  for (int32_t i = 0; i < dots; ++i) {
    half = static_cast<uint8_t>(half >> 1);
    length = static_cast<uint8_t>(length + half);
  }
  return length;
}

void TMMLSong::Emit(bool isChannel, int32_t number, std::initializer_list<uint8_t> bytes) {
  std::optional<std::vector<uint8_t>>& buffer = isChannel ? ChannelStart[number] : Macros[number];
  if (!buffer) buffer.emplace();
  buffer->insert(buffer->end(), bytes.begin(), bytes.end());
}

// Numbers macros by first mention, call or definition, so a song may call a macro above the line
// that defines it. Outer "$" signs are dropped to make "$A$" and "A" the same name.
int32_t TMMLSong::FindOrAddMacro(std::string_view name) {
  while (!name.empty() && name.back() == '$') name.remove_suffix(1);
  while (!name.empty() && name.front() == '$') name.remove_prefix(1);
  for (size_t i = 0; i < MacroNames.size(); ++i) {
    if (MacroNames[i] == name) return static_cast<int32_t>(i);
  }
  // At most 256 names exist, so a number fits the single argument byte of kOpMacro; -1 tells the
  // caller to drop the call or definition.
  if (MacroNames.size() >= kMacroCount) return -1;
  MacroNames.emplace_back(name);
  return static_cast<int32_t>(MacroNames.size() - 1);
}

// For a channel, "O4C8.R" becomes 14 4, 0 12, 12 0 and the closing 32: octave 4, a C of 12 ticks,
// a rest of default length and a sync point.
void TMMLSong::CompileMMLLine(bool isChannel, int32_t number, std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '$') {
      // A macro call: the name runs to the next "$" (consumed) or the end of the line.
      const size_t close = text.find('$', pos + 1);
      const std::string_view name =
          text.substr(pos + 1, close == std::string_view::npos ? close : close - pos - 1);
      pos = close == std::string_view::npos ? text.size() : close + 1;
      const int32_t macro = FindOrAddMacro(name);
      if (macro >= 0) Emit(isChannel, number, {kOpMacro, static_cast<uint8_t>(macro)});
      continue;
    }
    // The first byte is taken whatever it is, so a byte that starts no command still moves the
    // position on.
    size_t next = pos + 1;
    while (next < text.size() && !StartsToken(text[next])) ++next;
    std::string_view token = text.substr(pos, next - pos);
    pos = next;
    int32_t dots = 0;
    while (token.size() > 1 && token.back() == '.') {
      token.remove_suffix(1);
      ++dots;
    }
    const char c = token[0];
    const std::string_view rest = token.substr(1);
    if (c >= 'A' && c <= 'G') {
      static constexpr uint8_t kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
      uint8_t opcode = kSemitone[c - 'A'];
      std::string_view digits = rest;
      if (!rest.empty() && (rest[0] == '#' || rest[0] == '+' || rest[0] == '-')) {
        // The result must stay within 0..11, since 12 is already the rest opcode. A flat on C and
        // a sharp on B therefore leave the note as it is.
        if (rest[0] == '-') {
          if (opcode > 0) --opcode;
        } else if (opcode < 11) {
          ++opcode;
        }
        digits = rest.substr(1);
      }
      Emit(isChannel, number, {opcode, LengthByte(WholeNumber(digits), dots)});
      continue;
    }
    switch (c) {
      case 'R':
        Emit(isChannel, number, {kOpRest, LengthByte(WholeNumber(rest), dots)});
        break;
      case 'W':
        Emit(isChannel, number, {kOpRestW, LengthByte(WholeNumber(rest), dots)});
        break;
      case 'L':
        Emit(isChannel, number, {kOpDefaultLength, LengthByte(WholeNumber(rest), dots)});
        break;
      case 'O':
        Emit(isChannel, number, {kOpOctave, LowByte(WholeNumber(rest))});
        break;
      case 'Q':
        Emit(isChannel, number, {kOpGate, LowByte(WholeNumber(rest))});
        break;
      case 'V':
        Emit(isChannel, number, {kOpVolume, LowByte(WholeNumber(rest))});
        break;
      case '@':
        Emit(isChannel, number, {kOpVoice, LowByte(WholeNumber(rest))});
        break;
      case 'T':
        Emit(isChannel, number, {kOpTempo, LowByte(WholeNumber(rest))});
        break;
      case 'P':
        Emit(isChannel, number, {kOpPortamento, LowByte(WholeNumber(rest))});
        break;
      case '{':
        Emit(isChannel, number, {kOpLoopStart, LowByte(WholeNumber(rest))});
        break;
      case 'N': {
        // Two bytes, low byte first, which the renderer joins into a signed 16-bit value: -2 is
        // stored as FE FF.
        const uint16_t d = static_cast<uint16_t>(static_cast<uint32_t>(ParseInt(rest)));
        Emit(isChannel, number, {kOpDetune, static_cast<uint8_t>(d & 0xFF), static_cast<uint8_t>(d >> 8)});
        break;
      }
      case 'U':
      case 'I': {
        uint8_t v[3] = {0, 0, 0};
        size_t start = 0;
        // Numbers left out stay 0: "U4,2" gives 4, 2, 0. After a trailing comma start equals the
        // size, which substr accepts as an empty rest.
        for (int k = 0; k < 3 && start <= rest.size(); ++k) {
          const size_t comma = rest.find(',', start);
          v[k] = LowByte(
              WholeNumber(rest.substr(start, comma == std::string_view::npos ? comma : comma - start)));
          if (comma == std::string_view::npos) break;
          start = comma + 1;
        }
        const bool volume = c == 'U';
        // Unless the first two numbers are both nonzero the LFO is switched off, so a bare "U" or
        // "I0" is the off command.
        if (v[0] != 0 && v[1] != 0) {
          Emit(isChannel, number, {volume ? kOpVolumeLFO : kOpPitchLFO, v[0], v[1], v[2]});
        } else {
          Emit(isChannel, number, {volume ? kOpVolumeLFOOff : kOpPitchLFOOff});
        }
        break;
      }
      case '&':
        // The renderer looks for this opcode straight after a note's length byte, so a tie works
        // only when "&" follows the note directly.
        Emit(isChannel, number, {kOpTie});
        break;
      case '>':
        Emit(isChannel, number, {kOpOctaveUp});
        break;
      case '<':
        Emit(isChannel, number, {kOpOctaveDown});
        break;
      case '}':
        Emit(isChannel, number, {kOpLoopEnd});
        break;
      default:  // M, S, Y and bytes that start no command
        break;
    }
  }
  // A sync point ends each channel line, continuation lines included: the renderer holds a channel
  // there until the others that run arrive, which keeps the lines in step. Macros get none, or
  // their calls would add meeting points.
  if (isChannel) Emit(true, number, {kOpSync});
}

void TMMLSong::DefineVoiceHeader(int32_t voice, std::string_view text) {
  if (voice < 0 || voice >= kVoiceCount) return;
  const std::array<int32_t, 5> v = ParseNumbers<5>(text);
  TVoiceData& d = Voices[voice];
  d.LFOMode = static_cast<uint8_t>(v[0] & 3);
  d.LFOSpeed = LowByte(v[1]);
  d.LFODepth = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v[2])));
  d.Algorithm = static_cast<uint8_t>(v[3] & 7);
  d.Feedback = static_cast<uint8_t>(v[4] & 7);
}

void TMMLSong::DefineOperator(int32_t voice, int32_t op, std::string_view text) {
  if (voice < 0 || voice >= kVoiceCount || op < 1 || op > 4) return;
  const std::array<int32_t, 10> v = ParseNumbers<10>(text);
  TOperatorData& d = Voices[voice].Ops[op - 1];
  d.AR = static_cast<uint8_t>(v[0] & 31);
  d.DR = static_cast<uint8_t>(v[1] & 31);
  d.SR = static_cast<uint8_t>(v[2] & 31);
  d.RR = static_cast<uint8_t>(v[3] & 15);
  d.SL = static_cast<uint8_t>(v[4] & 15);
  d.TL = static_cast<uint8_t>(v[5] & 127);
  d.KS = static_cast<uint8_t>(v[6] & 3);
  d.ML = static_cast<uint8_t>(v[7] & 15);
  // 4..7 stand for -0..-3; negative values pass as they are.
  const int32_t dt = v[8] < 4 ? v[8] : 4 - v[8];
  // 5 is stored as -1 and 7 as -3, while 2 and -1 keep their values.
  d.DT = static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint32_t>(dt)));
  d.Extra = LowByte(v[9]);
}

void TMMLSong::DefineSSGEnvelope(int32_t envelope, std::string_view text) {
  if (envelope < 1 || envelope > kEnvelopeCount) return;
  // A comma at the start of a continuation line only joins it to the line before; left in, it
  // would add an extra entry.
  if (!text.empty() && text[0] == ',') text.remove_prefix(1);
  std::vector<uint8_t>& data = Envelopes[envelope].Data;
  size_t pos = 0;
  for (;;) {
    data.push_back(LowByte(ParseInt(text.substr(pos))));
    const size_t comma = text.find(',', pos);
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
}

bool TMMLSong::ParseMML(const char* text, size_t length) {
  // From here on pointers into the old streams are invalid, so playing must have stopped, and the
  // renderer has to reset its channels before it renders again.
  for (auto& c : ChannelStart) c.reset();
  for (auto& m : Macros) m.reset();
  for (auto& e : Envelopes) e.Data.clear();
  MacroNames.clear();
  enum class Key { None, Channel, Macro, Envelope, Other };
  Key key = Key::None;
  int32_t target = 0;
  int32_t current = 0;  // the voice or envelope number of the last SOUND or SSGENV line
  ForEachLine(std::string_view(text, length), [&](std::string_view line) {
    if (line.empty() || line[0] == ';') return;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      if (line.substr(0, 2) == "->") line.remove_prefix(2);
      if (key == Key::Envelope) DefineSSGEnvelope(current, line);
      if (key == Key::Channel) CompileMMLLine(true, target, line);
      if (key == Key::Macro) CompileMMLLine(false, target, line);
      return;
    }
    const std::string_view name = line.substr(0, colon);
    std::string_view data = line.substr(colon + 1);
    // Set before the key is looked at, so SOUND, LFO, OP and unknown lines all end a continuation.
    key = Key::Other;
    if (name.size() == 1) {
      key = Key::None;
      if (name[0] >= '1' && name[0] <= '6')
        target = name[0] - '0';
      else if (name[0] == 'D')
        target = 0;
      else
        return;
      key = Key::Channel;
      CompileMMLLine(true, target, data);
    } else if (name == "STR") {
      key = Key::None;
      const size_t equals = data.find('=');
      if (equals == std::string_view::npos || equals >= 255) return;
      const int32_t macro = FindOrAddMacro(data.substr(0, equals));
      if (macro < 0) return;  // the table is full: the definition and its continuation are dropped
      key = Key::Macro;
      target = macro;
      CompileMMLLine(false, target, data.substr(equals + 1));
    } else if (name == "SOUND") {
      while (!data.empty() && data[0] == '@') data.remove_prefix(1);
      // SOUND and SSGENV share this number, so the LFO and OP lines of a voice must follow its
      // SOUND line with no SSGENV between.
      current = LowByte(ParseInt(data));
    } else if (name == "LFO") {
      DefineVoiceHeader(current, data);
    } else if (name.size() >= 3 && name.substr(0, 2) == "OP") {
      DefineOperator(current, name[2] - '0', data);
    } else if (name == "SSGENV") {
      key = Key::None;
      while (!data.empty() && data[0] == '@') data.remove_prefix(1);
      const size_t comma = data.find(',');
      if (comma == std::string_view::npos) return;
      current = LowByte(ParseInt(data.substr(0, comma)));
      key = Key::Envelope;
      DefineSSGEnvelope(current, data.substr(comma + 1));
    }
  });
  // Only now is each stream complete, since a channel may get lines anywhere in the text; an
  // earlier end opcode would cut off what follows it.
  for (auto& c : ChannelStart) {
    if (c) c->push_back(kOpEnd);
  }
  for (auto& m : Macros) {
    if (m) m->push_back(kOpEnd);
  }
  return true;
}

bool TMMLSong::LoadMMLFromMemory(const char* text, size_t length) {
  // The extra zero byte ends the copy; the length given to ParseMML leaves it out.
  std::vector<char> copy(length + 1, '\0');
  NormalizeScript(text, length, copy.data());
  return ParseMML(copy.data(), length);
}

bool TMMLSong::LoadMMLFile(const std::string& folder, std::string_view name) {
  const std::optional<std::vector<char>> text = ReadScriptFile(folder, name);
  if (!text) return false;
  return ParseMML(text->data(), text->size() - 1);
}
