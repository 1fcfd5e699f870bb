#pragma once
// The column's shared vocabulary: what a cell can hold, the states a cube (and
// the character) moves through, the four directions, the column's bounds and
// how a position is read as a cell.
//
// A cube's position is the bottom centre of its cell: the cell at (x, y)
// spans y to y + 1, so its centre is half a unit above the position. The
// character's position is its feet, which stand on the same grid.
#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>

// The kind of a cube. Only Red to Green are colours for the fight's counters.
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

// The state of a cube; the character uses the same values for its own movement.
enum class CubeState : int32_t {
  static_My = 0,   // at rest and supported
  judge_My = 1,    // its group's support is being decided
  down_My = 2,     // falling toward its target row
  destroy_My = 3,  // being cleared, or in a settled group of 4+ waiting for its chain clear
  downJudge = 4,   // falling and committed to one more cell
  Rockdown = 5,    // shaking before it falls
};

namespace grid {

// One cell in each direction; y grows upward, the column is dug downward.
inline constexpr glm::vec2 kLeft{-1.f, 0.f};
inline constexpr glm::vec2 kRight{1.f, 0.f};
inline constexpr glm::vec2 kDown{0.f, -1.f};
inline constexpr glm::vec2 kUp{0.f, 1.f};

// The column is seven cells wide: x runs over the whole numbers -3 to 3.
inline constexpr int kColumns = 7;
inline constexpr float kMinX = -3.f;
inline constexpr float kMaxX = 3.f;

// The centre of the cell whose position (bottom centre) is p.
inline constexpr glm::vec2 CellCentre(glm::vec2 p) { return {p.x, p.y + 0.5f}; }

// A position read as a whole row or column: to the nearest whole number, a
// tie to the even one, so that a value exactly half-way always goes the same
// way whichever side it came from (the default rounding mode).
inline float RoundHalfEven(float v) { return std::nearbyint(v); }

}  // namespace grid
