#pragma once
// The state of the running event: its own copy of the page's script and where the interpreter
// stands in it, the labels, the pending choice and shop lists, the wait it is in, and the queued
// move routes. Positions are offsets into the copy, so no damaged script can point outside it.
// Whether an event runs at all is the engine's EventRunning.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct TEventRunData {
  std::vector<uint8_t> ScriptCopy;  // empty when no event runs
  std::size_t Current = 0;          // the command to look at next
  std::size_t ScriptEnd = 0;        // length - 1: commands are read while Current is below it
  std::array<std::size_t, 4> Labels{};
  std::array<std::string, 4> Choices;
  std::array<uint8_t, 5> ShopItems{};
  uint8_t RunningEvent = 255;
  uint8_t NestLevel = 0;
  uint8_t ChoiceCount = 0;
  uint8_t ShopCount = 0;
  uint8_t WaitState = 0;
  uint8_t ShopKind = 0;  // 13 buy and sell, 14 buy only, 15 sell only
  std::array<uint8_t, 250> EventCodes{};
  std::array<uint8_t, 250> KeepDirection{};
  uint8_t PlayerCode = 0;
  uint8_t LastCode = 0;
  uint8_t RestoreFacing = 0;  // 1 to 4, 0 none
  uint8_t PageTrigger = 0;
  uint16_t RouteTick = 0;
  uint16_t RouteLimit = 0;  // 65535 endless
  uint8_t ResultFlag = 0;
  int16_t Scratch = 0;
  int32_t WaitTime = 0;  // milliseconds; drops by 28 a tick
  uint8_t EventBGMSet = 0;
  uint8_t DirectionsPending = 0;
};

// The wait states of the running event.
namespace EventWait {
constexpr uint8_t Running = 0;
constexpr uint8_t Held = 1;
constexpr uint8_t Message = 2;
constexpr uint8_t Yes = 3;
constexpr uint8_t No = 4;
constexpr uint8_t FirstChoice = 5;  // to 8
constexpr uint8_t Teleport = 9;
constexpr uint8_t Routes = 10;
constexpr uint8_t RoutesAfterSlides = 11;
constexpr uint8_t BuyAndSell = 13;
constexpr uint8_t BuyOnly = 14;
constexpr uint8_t SellOnly = 15;
constexpr uint8_t InnNight = 16;
constexpr uint8_t Won = 18;
constexpr uint8_t Lost = 19;
constexpr uint8_t Escaped = 20;
}  // namespace EventWait

// Operand bytes of a command, little-endian. A byte beyond the operands the script holds reads
// as 0, so a command cut short by a damaged script acts on zeros instead of reading past it.
class TOperands {
 public:
  TOperands() = default;
  explicit TOperands(std::span<const uint8_t> bytes) : FBytes(bytes) {}

  uint8_t U8(std::size_t at) const { return at < FBytes.size() ? FBytes[at] : 0; }
  uint16_t U16(std::size_t at) const { return static_cast<uint16_t>(U8(at) | U8(at + 1) << 8); }
  int16_t I16(std::size_t at) const { return static_cast<int16_t>(U16(at)); }
  int32_t I32(std::size_t at) const {
    return static_cast<int32_t>(static_cast<uint32_t>(U16(at)) | static_cast<uint32_t>(U16(at + 2)) << 16);
  }
  // The operands from at on.
  TOperands From(std::size_t at) const {
    return TOperands(at < FBytes.size() ? FBytes.subspan(at) : Empty());
  }
  std::span<const uint8_t> Bytes() const { return FBytes; }
  std::size_t Size() const { return FBytes.size(); }

 private:
  static std::span<const uint8_t> Empty() { return {}; }
  std::span<const uint8_t> FBytes;
};

// One command as the interpreter reads it: NextAt is where the command behind it starts, Next
// that command's code (0 past the script).
struct TScriptCommand {
  uint8_t Code = 0;
  uint8_t Level = 0;
  TOperands Operands;
  std::size_t NextAt = 0;
  uint8_t Next = 0;
};

// What a command tells the loop that runs it.
struct TCommandFlow {
  bool Go = true;       // false: no further command in this call
  bool End = false;     // the event ends after the loop
  bool Advance = true;  // false: the command set Current itself, or stays on it
  bool Leave = false;   // leave RunEvent at once, without ending the event
};
