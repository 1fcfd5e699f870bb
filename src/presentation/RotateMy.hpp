#pragma once
// A turntable: from its first activation the object turns about its own
// downward axis at 100 degrees per second of game time.
#include "platform/scene/World.hpp"

class RotateMy : public eng::Component {
 public:
  void Start() override;

 private:
  eng::Routine Turn();
};
