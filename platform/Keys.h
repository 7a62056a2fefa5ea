#pragma once
// Key codes as the form's key handlers see them: the Windows virtual-key numbers, which the kit's
// key tables and handlers are written in.
#include <cstdint>
#include <string_view>

using TKeyCode = uint16_t;

namespace vk {
constexpr TKeyCode Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
                   Pause = 0x13, Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23,
                   Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D,
                   Delete = 0x2E, Numpad0 = 0x60, Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D,
                   Decimal = 0x6E, Divide = 0x6F, F1 = 0x70, LShift = 0xA0, RShift = 0xA1;
constexpr TKeyCode Numpad(int n) {
  return static_cast<TKeyCode>(Numpad0 + n);
}
constexpr TKeyCode F(int n) {
  return static_cast<TKeyCode>(F1 + n - 1);
}
constexpr TKeyCode Letter(char c) {
  return static_cast<TKeyCode>(c >= 'a' && c <= 'z' ? c - 32 : c);
}
}  // namespace vk

// Key names as the headless driver's input files give them ("Up", "Return", "Z", "F8", "Keypad 8",
// "Left Shift"...); case-insensitive. Returns 0 for an unknown name.
TKeyCode KeyFromName(std::string_view name);
