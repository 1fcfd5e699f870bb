#pragma once
// Keeps the main camera centred on the column and follows the character down,
// closing the gap to distanceCamera above it by speed x frame time per frame;
// the boss camera is kept at the same zoom.
//
// The game screen's layout is kept here too, for every screen shape and after
// every change of it: the boss camera shows the top bossBand canvas units
// (the band the boss and the fight's display own), the main camera the board
// area below it; the scene's size and distanceCamera are meant for the board
// area of the 1080 x 1920 reference screen.
#include "platform/render/Camera.hpp"
#include "player/CameraBase.hpp"
#include "player/ScreenShake.hpp"

class CameraFollor : public CameraBase {
 public:
  eng::Ref<eng::Transform> transPlayer;
  float distanceCamera = 6.f;
  float overY = 0.f;
  float speed = 10.f;
  float cameraY = 0.f;
  eng::Ref<eng::Camera> cameraMonster;

  // Canvas units at the top of the screen (1920 tall on the reference
  // screen) shown by the boss camera; 0 leaves both viewports as the scene set them.
  float bossBand = 0.f;
  // A board area taller than the reference one shows more rows below the
  // character, up to rowsBelowMax below its feet, then more above, up to
  // rowsAboveMax; past both it zooms in, though never to less than minWidth
  // units across. Off: the extra height is shared above and below.
  bool growDownward = false;
  float rowsBelowMax = 7.f;
  float rowsAboveMax = 7.f;
  float minWidth = 7.f;
  // Moves the picture on heavy events (the one on this object when not set).
  eng::Ref<ScreenShake> shake;

  static constexpr float kCameraZ = -16.f;

  // How the main camera frames the board: its size and how far its centre is
  // above the character's feet.
  struct Frame {
    float size = 0.f;
    float centreAboveFeet = 0.f;
  };
  // The frame for a board viewport of the given pixels; referenceView is the
  // board viewport of the reference screen, for which the scene's values are meant.
  Frame FrameFor(float sceneSize, glm::vec2 viewPixels, glm::vec2 referenceView) const;
  // The frame in use.
  const Frame& frame() const { return frame_; }

  // Where a world point shows on the 1080 x 1920 reference screen, in canvas
  // units from the canvas's centre: the camera follows as it does here, framed
  // as on that screen. Times of the fight that come from a distance on the
  // screen read this, so that they are the same in every window.
  glm::vec2 ReferenceCanvasPoint(glm::vec3 world) const;

  void Start() override;
  void Update() override;

 private:
  // Lays the viewports and sizes out again when the screen changed.
  void Layout(bool force = false);

  float sceneSize_ = 0.f;  // the main camera's size as the scene set it, before any fit
  Frame frame_;
  Frame referenceFrame_;  // the frame on the reference screen
  // The board viewport on the reference screen: left, bottom, width, height
  // in canvas units from the canvas's centre.
  glm::vec4 referenceView_{-540.f, -960.f, 1080.f, 1920.f};
  // The height the camera has on the reference screen. The follow runs on it,
  // so it is the same in every window; cameraY is it moved to this frame.
  float referenceY_ = 0.f;
  glm::vec2 shakeShown_{0.f};  // the shake the camera stands moved by
  uint32_t laidOutFor_ = 0;
};
