#pragma once
// Keeps the boss camera's picture in the HUD's top band: its viewport covers
// the top bandHeight canvas units of the screen on any window shape, and the
// backdrop behind the boss fills what the camera sees.
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"

class BossBandView : public eng::Component {
 public:
  float bandHeight = 620.f;  // canvas units (the canvas is 1080 wide)
  eng::Ref<eng::Transform> backdrop;  // scaled to the camera's view; its art is 1 x 1 units

  void Start() override { LateUpdate(); }
  void LateUpdate() override;
};
