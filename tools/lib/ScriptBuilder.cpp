/*
 * Encodes event commands into a flat byte vector. Operands collects range-checked bytes,
 * conditions are short byte lists built through it, and the command helpers all funnel into
 * Command, which puts code, operand length and current nesting level before the operands. Block
 * raises that level while the caller's function writes to the same builder, so nesting in the
 * source becomes the level byte in the output. Build hands out a copy once the level is back at
 * zero.
 */
#include "tools/lib/ScriptBuilder.h"

#include <stdexcept>

Operands& Operands::U8(unsigned v) {
  if (v > 0xFF) throw std::out_of_range("byte operand");
  FBytes.push_back(static_cast<uint8_t>(v));
  return *this;
}

Operands& Operands::U16(unsigned v) {
  if (v > 0xFFFF) throw std::out_of_range("16-bit operand");
  // Low byte first: 0x1234 goes out as 34 12.
  FBytes.push_back(static_cast<uint8_t>(v & 0xFF));
  FBytes.push_back(static_cast<uint8_t>(v >> 8));
  return *this;
}

Operands& Operands::I16(int v) {
  if (v < -32768 || v > 32767) throw std::out_of_range("signed 16-bit operand");
  // The mask keeps the two's complement low half, so -2 becomes 0xFFFE and passes the range check
  // in U16; unmasked, any negative value would be rejected there.
  return U16(static_cast<unsigned>(v) & 0xFFFFu);
}

Operands& Operands::I32(int64_t v) {
  // The wide parameter lets a value such as 3000000000 arrive intact and be refused instead of
  // wrapping on the way in.
  if (v < INT32_MIN || v > INT32_MAX) throw std::out_of_range("32-bit operand");
  const uint32_t bits = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) FBytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  return *this;
}

Operands& Operands::Text(std::string_view bytes) {
  FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
  return *this;
}

Operands& Operands::Field(std::string_view bytes, std::size_t width) {
  if (bytes.size() > width) throw std::length_error("operand text too long");
  Text(bytes);
  // Zero padding keeps the field at its full width: 5 bytes in a width of 9 get 4 zeros. Text that
  // fills the width exactly gets no terminating zero.
  FBytes.insert(FBytes.end(), width - bytes.size(), 0);
  return *this;
}

namespace {
Condition Make(const Operands& o) {
  return Condition{o.Bytes()};
}
}  // namespace

Condition Condition::SwitchOn(unsigned n) {
  // The first byte is the condition kind. Switch numbers take two bytes, so switch 300 gives 00 2C
  // 01, while variable numbers and their values take one each.
  return Make(Operands().U8(0).U16(n));
}
Condition Condition::SwitchOff(unsigned n) {
  return Make(Operands().U8(1).U16(n));
}
Condition Condition::VariableIs(unsigned v, unsigned n) {
  return Make(Operands().U8(2).U8(v).U8(n));
}
Condition Condition::VariableAtLeast(unsigned v, unsigned n) {
  return Make(Operands().U8(3).U8(v).U8(n));
}
Condition Condition::VariableAtMost(unsigned v, unsigned n) {
  return Make(Operands().U8(4).U8(v).U8(n));
}
Condition Condition::HasItem(unsigned item) {
  return Make(Operands().U8(9).U8(item));
}
Condition Condition::GoldAtLeast(int64_t n) {
  return Make(Operands().U8(10).I32(n));
}
Condition Condition::PartySizeIs(unsigned n) {
  return Make(Operands().U8(13).U8(n));
}
Condition Condition::InParty(unsigned character) {
  return Make(Operands().U8(14).U8(character));
}
Condition Condition::LevelAtLeast(unsigned selector, unsigned n) {
  return Make(Operands().U8(15).U8(selector).U8(n));
}
Condition Condition::Bought() {
  return Make(Operands().U8(23));
}
Condition Condition::Raw(std::initializer_list<unsigned> bytes) {
  Operands o;
  for (unsigned b : bytes) o.U8(b);
  return Make(o);
}

ScriptBuilder& ScriptBuilder::Command(unsigned code, const Operands& operands) {
  if (code > 0xFF) throw std::out_of_range("command code");
  // The length is stored in one byte. All three checks come before the first push, so a refused
  // command leaves the script unchanged.
  if (operands.Bytes().size() > 0xFF) throw std::length_error("operands longer than 255 bytes");
  if (FLevel > 0xFF) throw std::out_of_range("nesting level");
  FBytes.push_back(static_cast<uint8_t>(code));
  FBytes.push_back(static_cast<uint8_t>(operands.Bytes().size()));
  // SwitchOn(5) at the outermost level comes out as 02 02 00 05 00: code, length, level, then the
  // operand.
  FBytes.push_back(static_cast<uint8_t>(FLevel));
  FBytes.insert(FBytes.end(), operands.Bytes().begin(), operands.Bytes().end());
  return *this;
}

ScriptBuilder& ScriptBuilder::Message(std::string_view text) {
  return Command(1, Operands().Text(text));
}

ScriptBuilder& ScriptBuilder::MessageMore(std::string_view text) {
  return Command(101, Operands().Text(text));
}

ScriptBuilder& ScriptBuilder::Say(std::initializer_list<std::string_view> lines) {
  bool first = true;
  for (std::string_view line : lines) {
    if (first) {
      Message(line);
    } else {
      MessageMore(line);
    }
    first = false;
  }
  return *this;
}

ScriptBuilder& ScriptBuilder::Block(unsigned code, const Operands& operands, const Body& body) {
  Command(code, operands);
  ++FLevel;
  if (body) body(*this);
  // Written before the level drops, so the END carries the level of the body, not of its marker,
  // and is present even when the body is empty or null.
  Command(99);
  --FLevel;
  return *this;
}

ScriptBuilder& ScriptBuilder::If(const Condition& condition, const Body& body) {
  Operands o;
  for (uint8_t b : condition.Bytes) o.U8(b);
  return Block(90, o, body);
}

ScriptBuilder& ScriptBuilder::YesNo(const Body& yes, const Body& no) {
  Command(8);
  // Both branches are written even if a function is null, unlike Battle, which leaves out the
  // block of a missing outcome.
  Block(102, Operands(), yes);
  return Block(103, Operands(), no);
}

ScriptBuilder& ScriptBuilder::Choice(const std::vector<std::string>& texts, const std::vector<Body>& bodies) {
  // Fewer bodies than texts are accepted; the trailing choices then have no branch block.
  if (texts.empty() || texts.size() > 4 || bodies.size() > texts.size())
    throw std::invalid_argument("one to four choices");
  Command(9);
  for (const std::string& t : texts) Command(105, Operands().Text(t));
  // The branch code follows the position, 106 for the first choice up to 109 for the fourth, after
  // all the texts.
  for (std::size_t i = 0; i < bodies.size(); ++i)
    Block(106 + static_cast<unsigned>(i), Operands(), bodies[i]);
  return *this;
}

ScriptBuilder& ScriptBuilder::Shop(std::initializer_list<unsigned> items, bool buyOnly) {
  if (items.size() == 0 || items.size() > 5) throw std::invalid_argument("a shop sells one to five items");
  Command(buyOnly ? 61 : 60);
  for (unsigned item : items) Command(112, Operands().U8(item));
  return *this;
}

ScriptBuilder& ScriptBuilder::Battle(unsigned group, unsigned background, const Body& won, const Body& lost,
                                     bool mayLose) {
  Command(mayLose ? 68 : 67, Operands().U8(group).U16(background));
  if (won) Block(113, Operands(), won);
  if (lost) Block(114, Operands(), lost);
  return *this;
}

std::vector<uint8_t> ScriptBuilder::Build() const {
  // Also catches a call made from inside a body, where the level is still raised.
  if (FLevel != 0) throw std::logic_error("unclosed block");
  std::vector<uint8_t> block = FBytes;
  block.push_back(0);
  return block;
}
