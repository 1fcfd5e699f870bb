#pragma once
// A stone the boss drops: after a random wait it falls 0.1 units a frame and
// hits the character it reaches, unless the character is stunned.
#include "platform/scene/World.hpp"

class StoneDamage : public eng::Component {
 public:
  static constexpr float kStepPerFrame = 0.1f;
  static constexpr float kHitDistance = 1.f;
  static constexpr float kLoseBelow = 11.f;

  void OnEnable() override;

 private:
  eng::Routine FallStone();
};
