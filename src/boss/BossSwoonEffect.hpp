#pragma once
// The boss's stun effect, which the boss clock activates at every stun; the
// boss's model shows its dizzy look while it is active. It ends by itself
// when the stun does, so a second stun during the first keeps it for the
// whole of the new two seconds.
#include "platform/scene/World.hpp"

class BossSwoonEffect : public eng::Component {
 public:
  void Update() override;
};
