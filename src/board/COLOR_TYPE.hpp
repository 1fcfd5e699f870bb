#pragma once
// The kind of a cube. Only Red to Green are colours for the fight's counters.
#include <cstdint>

enum class COLOR_TYPE : int32_t {
  NONE = -1,  // any kind: a group search accepts its start cube whatever it is
  Red = 0,
  Yellow = 1,
  Blue = 2,
  Green = 3,
  Air = 4,        // skill cube: icon instead of a body, collected by the character
  Stone = 5,      // needs three drill hits
  clearCube = 6,  // floor of a clear stage
};

inline constexpr int ToInt(COLOR_TYPE c) { return static_cast<int>(c); }
inline constexpr COLOR_TYPE ToColor(int c) { return static_cast<COLOR_TYPE>(c); }
