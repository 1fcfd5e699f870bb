#pragma once
// The boss band's backdrop fills what the boss camera sees, on any window
// shape (the camera follower keeps the camera on the band at the top), and
// the band's rows across a window wider than the play area.
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"

class BossBandView : public eng::Component {
 public:
  eng::Ref<eng::Transform> backdrop;  // scaled to the camera's view; its art is 1 x 1 units

  void Start() override { LateUpdate(); }
  void LateUpdate() override;
};
