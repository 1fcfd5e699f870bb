/*
 * Turns key codes into names and names back into codes through one table indexed by the enum's
 * value.
 */
#include "platform/input/Key.hpp"

#include <array>
#include <cctype>

namespace eng {

namespace {
// The order must match Key exactly, because the value is the index; a list that is too short still
// compiles and leaves empty names at its end.
constexpr std::array<std::string_view, size_t(Key::Count)> kNames = {
    "None", "Left", "Right", "Up", "Down", "Escape", "Space", "Enter", "Backspace", "Tab",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: tolower is undefined for negative char values.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
  return true;
}
}  // namespace

std::string_view KeyName(Key k) {
  size_t i = size_t(k);
  return i < kNames.size() ? kNames[i] : kNames[0];
}

Key KeyFromName(std::string_view name) {
  for (size_t i = 1; i < kNames.size(); ++i)
    if (SameNoCase(kNames[i], name)) return Key(i);
  return Key::None;
}

}  // namespace eng
