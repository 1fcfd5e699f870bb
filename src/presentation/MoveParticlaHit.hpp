#pragma once
// The flying hit particle: each time it is shown it flies from where it is to
// the right of the column, beside the character (blood_Add, 6 units a second)
// or well above it (10 units a second), bouncing in, and hides when it lands.
#include "platform/scene/World.hpp"

class MoveParticlaHit : public eng::Component {
 public:
  bool blood_Add = false;

  void OnEnable() override;
  // Where the flight ends, for the character's feet at playerY.
  glm::vec3 Target(float playerY) const;
  // Seconds the flight takes from a point.
  float Duration(glm::vec3 from, float playerY) const;
};
