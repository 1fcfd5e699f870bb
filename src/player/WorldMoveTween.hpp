#pragma once
// Tweens of a transform's world position (one axis, or all three), found by
// the transform when tweens are killed by target.
#include <glm/glm.hpp>

#include "platform/scene/World.hpp"
#include "platform/tween/Tweens.hpp"

class WorldMoveTween {
 public:
  // axis 0, 1 or 2: x, y or z of the world position.
  static eng::Tween Axis(eng::Transform& t, int axis, float to, float seconds);
  static eng::Tween Position(eng::Transform& t, glm::vec3 to, float seconds);
};
