#pragma once
// Assembles an event script: each command is code, operand length, nesting level, operands.
// Blocks (IF, the branches of a yes/no, a choice or a battle) take their body as a function and
// close themselves with an END one level deeper, so a fixture reads like the event it makes:
//
//   ScriptBuilder s;
//   s.Message(text).YesNo([](ScriptBuilder& yes) { yes.Inn(10); },
//                         [](ScriptBuilder& no) { no.Message(bye); });
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Little-endian operand bytes.
class Operands {
 public:
  Operands& U8(unsigned v);
  Operands& U16(unsigned v);
  Operands& I16(int v);
  Operands& I32(int64_t v);
  Operands& Text(std::string_view bytes);
  Operands& Field(std::string_view bytes, std::size_t width);
  const std::vector<uint8_t>& Bytes() const { return FBytes; }

 private:
  std::vector<uint8_t> FBytes;
};

// The kind and operands of an IF condition.
struct Condition {
  std::vector<uint8_t> Bytes;

  static Condition SwitchOn(unsigned n);
  static Condition SwitchOff(unsigned n);
  static Condition VariableIs(unsigned v, unsigned n);
  static Condition VariableAtLeast(unsigned v, unsigned n);
  static Condition VariableAtMost(unsigned v, unsigned n);
  static Condition HasItem(unsigned item);
  static Condition GoldAtLeast(int64_t n);
  static Condition PartySizeIs(unsigned n);
  static Condition InParty(unsigned character);
  static Condition LevelAtLeast(unsigned selector, unsigned n);
  static Condition Bought();  // something was bought, sold or paid for during this event
  static Condition Raw(std::initializer_list<unsigned> bytes);
};

// Selectors of party commands.
namespace Members {
constexpr unsigned Any = 12;
constexpr unsigned All = 13;
}  // namespace Members

class ScriptBuilder {
 public:
  using Body = std::function<void(ScriptBuilder&)>;

  // Any command at the current level.
  ScriptBuilder& Command(unsigned code, const Operands& operands = Operands());
  int Level() const { return FLevel; }

  ScriptBuilder& Message(std::string_view text);
  ScriptBuilder& MessageMore(std::string_view text);
  // One page: the first line as a message, the others continuing it.
  ScriptBuilder& Say(std::initializer_list<std::string_view> lines);
  ScriptBuilder& SwitchOn(unsigned n) { return Command(2, Operands().U16(n)); }
  ScriptBuilder& SwitchOff(unsigned n) { return Command(3, Operands().U16(n)); }
  ScriptBuilder& SetVariable(unsigned v, unsigned value) { return Command(4, Operands().U8(v).U8(value)); }
  ScriptBuilder& AddVariable(unsigned v, unsigned n) { return Command(5, Operands().U8(v).U8(n)); }
  ScriptBuilder& RandomVariable(unsigned v, unsigned max) { return Command(7, Operands().U8(v).U8(max)); }
  ScriptBuilder& EraseEvent(unsigned event = 255) { return Command(10, Operands().U8(event)); }
  ScriptBuilder& End() { return Command(11); }
  ScriptBuilder& Label(unsigned n) { return Command(12, Operands().U8(n)); }
  ScriptBuilder& Jump(unsigned n) { return Command(13, Operands().U8(n)); }
  ScriptBuilder& WaitKey() { return Command(14); }
  ScriptBuilder& Teleport(unsigned map, unsigned x, unsigned y) {
    return Command(16, Operands().U16(map).U8(x).U8(y));
  }
  ScriptBuilder& PlaceShip(int map, unsigned x, unsigned y) {
    return Command(17, Operands().I16(map).U8(x).U8(y));
  }
  // d tenths: d div 10 seconds of 1008 ms and d mod 10 steps of 100 ms.
  ScriptBuilder& Wait(unsigned d) { return Command(19, Operands().U8(d)); }
  ScriptBuilder& AddItem(unsigned item) { return Command(20, Operands().U8(item)); }
  ScriptBuilder& RemoveItem(unsigned item) { return Command(21, Operands().U8(item)); }
  ScriptBuilder& AddGold(int64_t n) { return Command(22, Operands().I32(n)); }
  ScriptBuilder& SubtractGold(int64_t n) { return Command(23, Operands().I32(n)); }
  ScriptBuilder& LearnSpell(unsigned character, unsigned spell) {
    return Command(26, Operands().U8(character).U8(spell));
  }
  ScriptBuilder& JoinParty(unsigned character) { return Command(28, Operands().U8(character)); }
  ScriptBuilder& LeaveParty(unsigned character) { return Command(29, Operands().U8(character)); }
  ScriptBuilder& AddExp(unsigned selector, int64_t n) { return Command(30, Operands().U8(selector).I32(n)); }
  ScriptBuilder& AddHP(unsigned selector, int n) { return Command(34, Operands().U8(selector).I16(n)); }
  ScriptBuilder& SubtractHP(unsigned selector, int n) { return Command(35, Operands().U8(selector).I16(n)); }
  ScriptBuilder& Poison(unsigned selector) { return Command(38, Operands().U8(selector)); }
  ScriptBuilder& Recover(unsigned selector) { return Command(44, Operands().U8(selector)); }
  ScriptBuilder& AddTeleportPoint(unsigned map, unsigned x, unsigned y) {
    return Command(45, Operands().U16(map).U8(x).U8(y));
  }
  ScriptBuilder& SetReturnPoint(unsigned map, unsigned x, unsigned y) {
    return Command(48, Operands().U16(map).U8(x).U8(y));
  }
  ScriptBuilder& WhiteFlash() { return Command(50); }
  ScriptBuilder& Shake() { return Command(51); }
  ScriptBuilder& FadeToBlack(unsigned speed) { return Command(52, Operands().U8(speed)); }
  ScriptBuilder& BackFromBlack(unsigned speed) { return Command(53, Operands().U8(speed)); }
  ScriptBuilder& ScreenEffect(unsigned effect, unsigned speed) {
    return Command(54, Operands().U8(effect).U8(speed));
  }
  ScriptBuilder& NormalScreen(unsigned speed) { return Command(55, Operands().U8(speed)); }
  ScriptBuilder& Picture(unsigned n) { return Command(58, Operands().U16(n)); }
  // A shop selling up to five items; kind 60 buy and sell, 61 buy only.
  ScriptBuilder& Shop(std::initializer_list<unsigned> items, bool buyOnly = false);
  ScriptBuilder& SellOnlyShop() { return Command(62); }
  ScriptBuilder& Inn(int price) { return Command(63, Operands().I16(price)); }
  // Background 65535 takes the background of the chip under the player.
  ScriptBuilder& Battle(unsigned group, unsigned background, const Body& won = nullptr,
                        const Body& lost = nullptr, bool mayLose = false);
  ScriptBuilder& PlayBGM(std::string_view name) { return Command(70, Operands().Field(name, 9)); }
  ScriptBuilder& PreviousBGM() { return Command(71); }
  ScriptBuilder& Sound(unsigned n) { return Command(72, Operands().U8(n)); }
  // Move routes: a code started at once for the player or an event (255 the running one), codes
  // queued by the facing commands, and a run of the queued codes for 8 x n ticks.
  ScriptBuilder& PlayerRoute(unsigned code) { return Command(74, Operands().U8(code)); }
  ScriptBuilder& EventRoute(unsigned event, unsigned code) {
    return Command(75, Operands().U8(event).U8(code));
  }
  ScriptBuilder& PlayerFacing(unsigned v) { return Command(85, Operands().U8(v)); }
  ScriptBuilder& EventFacing(unsigned event, unsigned v) {
    return Command(86, Operands().U8(event).U8(0).U8(v));
  }
  ScriptBuilder& RunRoutes(unsigned n) { return Command(87, Operands().U8(n)); }
  ScriptBuilder& HidePlayer() { return Command(82); }
  ScriptBuilder& ShowPlayer() { return Command(83); }
  ScriptBuilder& GameOver() { return Command(97); }
  ScriptBuilder& Quit() { return Command(98); }

  ScriptBuilder& If(const Condition& condition, const Body& body);
  ScriptBuilder& YesNo(const Body& yes, const Body& no);
  // Up to four choices; a text beginning with "." is also taken by cancel.
  ScriptBuilder& Choice(const std::vector<std::string>& texts, const std::vector<Body>& bodies);

  // The script block: the commands and one closing byte that is never read as a command.
  std::vector<uint8_t> Build() const;

 private:
  // A marker at the current level, its body one level deeper, closed by an END there.
  ScriptBuilder& Block(unsigned code, const Operands& operands, const Body& body);
  int FLevel = 0;
  std::vector<uint8_t> FBytes;
};
