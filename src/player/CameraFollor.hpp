#pragma once
// Keeps the main camera centred on the column and follows the character down,
// closing the gap to distanceCamera above it by speed x frame time per frame;
// the boss camera is kept at the same zoom.
#include "platform/render/Camera.hpp"
#include "player/CameraBase.hpp"

class CameraFollor : public CameraBase {
 public:
  eng::Ref<eng::Transform> transPlayer;
  float distanceCamera = 6.f;
  float overY = 0.f;
  float speed = 10.f;
  float cameraY = 0.f;
  eng::Ref<eng::Camera> cameraMonster;

  static constexpr float kCameraZ = -16.f;

  void Start() override;
  void Update() override;
};
