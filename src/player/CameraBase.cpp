#include "player/CameraBase.hpp"

#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"

float CameraBase::FitSize(float sceneSize, float screenWidth, float screenHeight) {
  return ((sceneSize * 1080.f) / 1920.f) * screenHeight / screenWidth;
}

void CameraBase::SetPCameraScreen() {
  eng::Camera* cam = eng::Camera::main(world());
  if (!cam) return;
  cam->orthographicSize = FitSize(cam->orthographicSize, float(eng::Screen::width()), float(eng::Screen::height()));
}
