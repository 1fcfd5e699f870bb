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
  // The scene's viewport as it is on the reference screen.
  referenceView_ = {1080.f * (cam->rect.x - 0.5f), 1920.f * (cam->rect.y - 0.5f), 1080.f * cam->rect.z,
                    1920.f * cam->rect.w};
  if (bossBand > 0.f) {
    // The band keeps its height in canvas units: canvas units are screen width / 1080 pixels.
    const float share =
        std::clamp(bossBand * float(eng::Screen::width()) / 1080.f / float(eng::Screen::height()), 0.f, 0.9f);
    cam->rect = {0.f, 0.f, 1.f, 1.f - share};
    if (cameraMonster) cameraMonster->rect = {0.f, 1.f - share, 1.f, share};
    refBand = std::min(bossBand, 0.9f * 1920.f);
    referenceView_ = {-540.f, -960.f, 1080.f, 1920.f - refBand};
  }
  const glm::vec4 view = cam->pixelRect();
  const glm::vec2 reference{referenceView_.z, referenceView_.w};
  frame_ = FrameFor(sceneSize_, {view.z, view.w}, reference);
  referenceFrame_ = FrameFor(sceneSize_, reference, reference);
  cameraY = referenceY_ + (frame_.centreAboveFeet - referenceFrame_.centreAboveFeet);
  cam->orthographicSize = frame_.size;
  // The same zoom: as many pixels per unit in the boss band as on the board.
  if (cameraMonster && view.w > 0.f) cameraMonster->orthographicSize = frame_.size * cameraMonster->pixelRect().w / view.w;
}

void CameraFollor::Start() {
  eng::Camera* cam = GetComponent<eng::Camera>();
  if (!cam) cam = eng::Camera::main(world());
  if (cam) sceneSize_ = cam->orthographicSize;
  if (!shake) shake = GetComponent<ScreenShake>();
  // The scene places the camera for the reference screen; on another shape
  // it starts where the frame puts it.
  referenceY_ = transform().position().y;
  Layout(true);
  referenceY_ += referenceFrame_.centreAboveFeet - distanceCamera;
  cameraY = referenceY_ + (frame_.centreAboveFeet - referenceFrame_.centreAboveFeet);
  transform().SetPosition({0.f, cameraY, kCameraZ});
}

void CameraFollor::Update() {
  Layout();
  if (transPlayer) {
    // The follow is the reference screen's, moved to this one's frame.
    const float feet = transPlayer->position().y;
    overY = feet + frame_.centreAboveFeet;
    const float t = std::min(1.f, speed * eng::DeltaTime());
    referenceY_ += (feet + referenceFrame_.centreAboveFeet - referenceY_) * t;
    cameraY = referenceY_ + (frame_.centreAboveFeet - referenceFrame_.centreAboveFeet);
    // A running shake moves the picture, never the follow.
    shakeShown_ = shake ? shake->offset() : glm::vec2(0.f);
    transform().SetPosition({shakeShown_.x, cameraY + shakeShown_.y, kCameraZ});
  }
}

glm::vec2 CameraFollor::ReferenceCanvasPoint(glm::vec3 world) const {
  if (referenceFrame_.size <= 0.f) return glm::vec2(0.f);
  const float perUnit = referenceView_.w / (2.f * referenceFrame_.size);  // canvas units per world unit
  const glm::vec2 centre{referenceView_.x + referenceView_.z * 0.5f, referenceView_.y + referenceView_.w * 0.5f};
  return centre + (glm::vec2(world.x, world.y) - glm::vec2(shakeShown_.x, referenceY_ + shakeShown_.y)) * perUnit;
}
