/*
 * Maps a key's name to its virtual-key number, first by trying the forms that can be computed,
 * then by searching a table of fixed names. The name is lowered once up front, so everything after
 * that compares against lower case.
 */
#include "platform/Keys.h"

#include <string>

namespace {

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

struct TNamedKey {
  const char* Name;
  TKeyCode Code;
};

// Names must be written in lower case here to be found. Left and right variants share one code, so
// the result does not tell the sides apart.
constexpr TNamedKey KNamed[] = {
    {"up", vk::Up},
    {"down", vk::Down},
    {"left", vk::Left},
    {"right", vk::Right},
    {"return", vk::Return},
    {"enter", vk::Return},
    {"keypad enter", vk::Return},
    {"escape", vk::Escape},
    {"space", vk::Space},
    {"backspace", vk::Back},
    {"tab", vk::Tab},
    {"delete", vk::Delete},
    {"insert", vk::Insert},
    {"home", vk::Home},
    {"end", vk::End},
    {"pageup", vk::Prior},
    {"pagedown", vk::Next},
    {"left shift", vk::Shift},
    {"right shift", vk::Shift},
    {"shift", vk::Shift},
    {"left ctrl", vk::Control},
    {"right ctrl", vk::Control},
    {"left alt", vk::Menu},
    {"right alt", vk::Menu},
    {"pause", vk::Pause},
    {"keypad *", vk::Multiply},
    {"keypad +", vk::Add},
    {"keypad -", vk::Subtract},
    {"keypad .", vk::Decimal},
    {"keypad /", vk::Divide},
};

}  // namespace

TKeyCode KeyFromName(std::string_view name) {
  const std::string n = Lower(name);
  if (n.size() == 1) {
    const char c = n[0];
    if (c >= 'a' && c <= 'z') return vk::Letter(c);
    if (c >= '0' && c <= '9') return static_cast<TKeyCode>(c);
  }
  // A lone "f" has already returned as a letter. "f8" gives 0x70 + 8 - 1 = 0x77; "f25" falls
  // through and ends as unknown, 0.
  if (n.size() >= 2 && n[0] == 'f') {
    int v = 0;
    bool digits = true;
    for (size_t i = 1; i < n.size(); ++i) {
      if (n[i] < '0' || n[i] > '9')
        digits = false;
      else
        v = v * 10 + (n[i] - '0');
    }
    if (digits && v >= 1 && v <= 24) return vk::F(v);
  }
  if (n.size() == 8 && n.compare(0, 7, "keypad ") == 0 && n[7] >= '0' && n[7] <= '9')
    return vk::Numpad(n[7] - '0');
  for (const TNamedKey& k : KNamed)
    if (n == k.Name) return k.Code;
  return 0;
}
