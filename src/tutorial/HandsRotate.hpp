#pragma once
// The pointing hand: it taps (turns to -20 degrees and back, again and again),
// and with handMoveClick first slides in to its place over one second. It
// starts over each time it is shown (a page's hand is hidden with its page).
#include <glm/glm.hpp>

#include "platform/scene/World.hpp"

class HandsRotate : public eng::Component {
 public:
  bool handMoveClick = false;

  void Awake() override;
  void OnEnable() override;
  void RotateMove();

 private:
  glm::vec3 place_{0.f};
  glm::vec3 angles_{0.f};
};
