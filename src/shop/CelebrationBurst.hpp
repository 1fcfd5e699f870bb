#pragma once
// The celebration of a purchase: every time its object is shown, its child
// images (confetti, stars) fly out from the middle, turning, and fade.
#include "platform/scene/World.hpp"

class CelebrationBurst : public eng::Component {
 public:
  float radius = 480.f;     // canvas units the pieces fly
  float seconds = 0.9f;
  void OnEnable() override;
};
