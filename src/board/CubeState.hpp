#pragma once
// The state of a cube; the character uses the same values for its own movement.
#include <cstdint>

enum class CubeState : int32_t {
  static_My = 0,   // at rest and supported
  judge_My = 1,    // its group's support is being decided
  down_My = 2,     // falling toward its target row
  destroy_My = 3,  // being cleared, or in a settled group of 4+ waiting for its chain clear
  downJudge = 4,   // falling and committed to one more cell
  Rockdown = 5,    // shaking before it falls
};
