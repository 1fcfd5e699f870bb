#pragma once
// The level map's camera: dragged by the pointer within limits (it moves
// opposite to the pointer, so the map follows the finger), and moved smoothly
// to a point when the map centres on a level.
#include <glm/glm.hpp>

#include "player/CameraBase.hpp"

class TouchScreen : public CameraBase {
 public:
  bool is2D = false;
  bool is1D_X = false;
  bool is1D_Y = false;
  float CAM_Xspeed = 0.04f;
  float CAM_Yspeed = 0.04f;
  int x_Min = 0;
  int x_Max = 27;
  int y_Min = 0;
  int y_Max = 10;
  float cameraZ = 0.f;
  // World units one notch of the mouse wheel moves the camera up or down,
  // within the vertical limits; 0 leaves the wheel alone.
  float wheelStep = 0.f;

  // The z a drag that hits a limit leaves the camera at.
  static constexpr float kClampZ = -10.f;
  static constexpr float kMoveSeconds = 0.5f;

  // Whether a window is open on the level map (drags then do nothing). The
  // level map sets it when it lands; until then nothing is ever open.
  static inline bool (*mapWindowOpen)() = nullptr;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;  // the wheel
  void MoveX_Camera();
  void MoveY_Camra();
  void MoveCameraPoint(glm::vec2 posNew);
};
