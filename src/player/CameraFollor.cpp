#include "player/CameraFollor.hpp"

#include <algorithm>

#include "platform/input/Screen.hpp"
#include "player/ScreenShake.hpp"

CameraFollor::Frame CameraFollor::FrameFor(float sceneSize, glm::vec2 view, glm::vec2 reference) const {
  Frame f;
  f.size = FitSize(sceneSize, std::max(view.x, 1.f), std::max(view.y, 1.f));
  f.centreAboveFeet = distanceCamera;
  if (!growDownward) return f;
  // The top edge stays where it is on the reference screen ...
  const float top = distanceCamera + FitSize(sceneSize, std::max(reference.x, 1.f), std::max(reference.y, 1.f));
  // ... no more rows in view than both limits allow, unless the column would
  // no longer fit across.
  const float aspect = std::max(view.x, 1.f) / std::max(view.y, 1.f);
  const float tallest = 0.5f * (rowsBelowMax + rowsAboveMax);
  if (f.size > tallest) f.size = std::max(tallest, 0.5f * minWidth / aspect);
  // ... and the extra height goes below, as far as the column reaches.
  const float bottom = std::max(top - 2.f * f.size, -rowsBelowMax);
  f.centreAboveFeet = bottom + f.size;
  return f;
}

void CameraFollor::Layout(bool force) {
  if (!force && laidOutFor_ == eng::Screen::version()) return;
  laidOutFor_ = eng::Screen::version();
  eng::Camera* cam = GetComponent<eng::Camera>();
  if (!cam) cam = eng::Camera::main(world());
  if (!cam) return;
  float refBand = 0.f;
  if (bossBand > 0.f) {
    // The band keeps its height in canvas units: canvas units are screen width / 1080 pixels.
    const float share =
        std::clamp(bossBand * float(eng::Screen::width()) / 1080.f / float(eng::Screen::height()), 0.f, 0.9f);
    cam->rect = {0.f, 0.f, 1.f, 1.f - share};
    if (cameraMonster) cameraMonster->rect = {0.f, 1.f - share, 1.f, share};
    refBand = std::min(bossBand, 0.9f * 1920.f);
  }
  const glm::vec4 view = cam->pixelRect();
  const float refHeight = bossBand > 0.f ? 1920.f - refBand : 1920.f * cam->rect.w;
  frame_ = FrameFor(sceneSize_, {view.z, view.w}, {1080.f * cam->rect.z, refHeight});
  cam->orthographicSize = frame_.size;
  // The same zoom: as many pixels per unit in the boss band as on the board.
  if (cameraMonster && view.w > 0.f) cameraMonster->orthographicSize = frame_.size * cameraMonster->pixelRect().w / view.w;
}

void CameraFollor::Start() {
  eng::Camera* cam = GetComponent<eng::Camera>();
  if (!cam) cam = eng::Camera::main(world());
  if (cam) sceneSize_ = cam->orthographicSize;
  if (!shake) shake = GetComponent<ScreenShake>();
  Layout(true);
  // The scene places the camera for the reference screen; on another shape
  // it starts where the frame puts it.
  cameraY = transform().position().y + (frame_.centreAboveFeet - distanceCamera);
  transform().SetPosition({0.f, cameraY, kCameraZ});
}

void CameraFollor::Update() {
  Layout();
  if (transPlayer) {
    overY = transPlayer->position().y + frame_.centreAboveFeet;
    const float t = std::min(1.f, speed * eng::DeltaTime());
    cameraY = cameraY + (overY - cameraY) * t;
    // A running shake moves the picture, never the follow.
    const glm::vec2 s = shake ? shake->offset() : glm::vec2(0.f);
    transform().SetPosition({s.x, cameraY + s.y, kCameraZ});
  }
}
