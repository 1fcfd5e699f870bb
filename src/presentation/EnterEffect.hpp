#pragma once
// Grows an object in from nothing each time it is shown, after a wait; with
// autoMove it then wobbles for ever.
#include <glm/glm.hpp>

#include "platform/scene/World.hpp"

class EnterEffect : public eng::Component {
 public:
  float enterWaitTime = 0.f;  // seconds
  bool autoMove = false;
  bool unscaledTime = false;  // for objects shown while the game is paused

  void Awake() override;
  void OnEnable() override;

 private:
  glm::vec3 restScale_{1.f};
};
