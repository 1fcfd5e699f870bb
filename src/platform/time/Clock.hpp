#pragma once
// Game time. Logic always advances in frames of 1/60 s times the time scale;
// the fixed step is 0.02 s of game time; unscaled time ignores the scale.
#include <cstdint>

namespace eng {

struct Clock {
  static constexpr float kFrame = 1.f / 60.f;
  double time = 0;           // game seconds since the world began
  double unscaledTime = 0;   // real seconds since the world began
  double fixedTime = 0;      // game time of the last fixed step
  float timeScale = 1.f;
  float fixedDeltaTime = 0.02f;
  int64_t frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
  int targetFrameRate = 60;

  // Seconds of game time of this frame (the fixed step inside FixedUpdate).
  float deltaTime() const { return inFixedStep ? fixedDeltaTime : kFrame * timeScale; }
  float unscaledDeltaTime() const { return kFrame; }
};

}  // namespace eng
