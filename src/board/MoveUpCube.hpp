#pragma once
// Drifts its object upward at 1 unit per second while active.
#include "platform/scene/World.hpp"

class MoveUpCube : public eng::Component {
 public:
  static constexpr float kSpeed = 1.f;
  void Update() override;
};
