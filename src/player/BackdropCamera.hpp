#pragma once
// A camera that fills the window behind the play area and continues the
// leader's picture: the same world at the same zoom wherever the two meet,
// so a window wider than the play area shows the world going on at its sides.
#include "platform/render/Camera.hpp"
#include "player/CameraBase.hpp"

class BackdropCamera : public CameraBase {
 public:
  eng::Ref<eng::Camera> leader;
  // Takes only the leader's rows of the window (across its whole width): the
  // boss band's sides, over the rock's.
  bool leaderRows = false;

  void Start() override { Follow(); }
  void LateUpdate() override { Follow(); }
  void Follow();
};
