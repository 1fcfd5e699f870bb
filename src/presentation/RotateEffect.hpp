#pragma once
// A spinner: turns its object about its own z axis at 10 degrees per second
// of game time, anticlockwise (speedDir 1) or clockwise (-1).
#include "platform/scene/World.hpp"

class RotateEffect : public eng::Component {
 public:
  int speedDir = 1;

  void Update() override;
};
