/*
 * Turns hub events into one decaying view offset. Handlers connected on waking go through Shake,
 * which replaces the single running shake or leaves it. Update then ages it and recomputes the
 * offset.
 */
#include "player/ScreenShake.hpp"

#include <algorithm>
#include <cmath>

#include "core/MainParameter.hpp"
#include "platform/math/Maths.hpp"

void ScreenShake::Awake() {
  shakeInstance = this;
  MainParameter* hub = MainParameter::parameterInstance.get();
  if (!hub) return;
  hub->stoneDestroyed.Connect(this, [this] { Shake(stoneStrength, stoneTime); });
  hub->chainCleared.Connect(this, [this](int cubes) {
    // With the default strengths, four cubes or fewer give 0.06, eight give 0.10, twelve or more
    // 0.14.
    Shake(std::min(chainMax, chainStrength + chainPerCube * float(std::max(0, cubes - 4))), chainTime);
  });
  hub->cubeHitPlayer.Connect(this, [this] { Shake(hitStrength, hitTime); });
  hub->bossHitPlayer.Connect(this, [this] { Shake(hitStrength, hitTime); });
}

void ScreenShake::Shake(float strength, float seconds) {
  if (seconds <= 0.f || strength <= 0.f) return;
  // The faded strength counts: a 0.16 hit halfway through is 0.08, so a 0.07 stone shake is
  // dropped.
  const float now = left_ > 0.f ? strength_ * left_ / time_ : 0.f;
  if (now >= strength) return;
  strength_ = strength;
  time_ = seconds;
  left_ = seconds;
  phase_ = 0.f;
}

void ScreenShake::Update() {
  // Returning here also avoids dividing by time_ while it is still 0.
  if (left_ <= 0.f) {
    offset_ = glm::vec2(0.f);
    return;
  }
  left_ = std::max(0.f, left_ - eng::DeltaTime());
  phase_ += eng::DeltaTime();
  // Fades out linearly; about 17 and 13 swings a second on the two axes.
  const float a = strength_ * left_ / time_;
  constexpr float kTau = 6.2831853f;
  offset_ = {a * eng::math::Sin(phase_ * kTau * 17.f), a * 0.8f * eng::math::Sin(phase_ * kTau * 13.f + 1.3f)};
}
