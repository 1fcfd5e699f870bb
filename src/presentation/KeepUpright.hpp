#pragma once
// Keeps its object upright on the screen however its parents turn: a prize
// on the lucky wheel goes round with the wheel and its label still reads.
#include "platform/scene/World.hpp"

class KeepUpright : public eng::Component {
 public:
  void OnEnable() override;
  void LateUpdate() override;  // after the frame's tweens have turned the parents
};
