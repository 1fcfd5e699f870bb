#pragma once
// A small decoration that spins: half a turn a second about z, eased in and
// out, again and again, while it is active.
#include "platform/scene/World.hpp"

class RotateTimeMonster : public eng::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};
