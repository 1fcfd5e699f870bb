#pragma once
// Keyboard keys the engine knows. The back end maps its own key codes onto
// these; any other key is ignored.
#include <cstdint>
#include <string_view>

namespace eng {

enum class Key : uint8_t {
  None = 0,
  Left, Right, Up, Down,
  Escape, Space, Enter, Backspace, Tab,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Count
};

// "Left", "Escape", "F11", "A", "0"...; "None" for an unknown key.
std::string_view KeyName(Key k);
// The key of a name as KeyName writes it (case-insensitive); Key::None if unknown.
Key KeyFromName(std::string_view name);

}  // namespace eng
