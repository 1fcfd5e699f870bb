#include "player/CameraFollor.hpp"

#include <algorithm>

void CameraFollor::Start() {
  SetPCameraScreen();
  if (cameraMonster)
    if (eng::Camera* cam = eng::Camera::main(world())) cameraMonster->orthographicSize = cam->orthographicSize;
  cameraY = transform().position().y;
}

void CameraFollor::Update() {
  if (!transPlayer) return;
  overY = transPlayer->position().y + distanceCamera;
  const float t = std::min(1.f, speed * eng::DeltaTime());
  cameraY = cameraY + (overY - cameraY) * t;
  transform().SetPosition({0.f, cameraY, kCameraZ});
}
