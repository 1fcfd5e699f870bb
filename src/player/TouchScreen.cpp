/*
 * Moves the camera in three ways that all write the same transform: FixedUpdate drags it while the
 * button is held, Update steps it with the wheel, and MoveCameraPoint glides it to a point. Drags
 * and the wheel do nothing while mapWindowOpen reports a window. Start must run before
 * MoveCameraPoint, which takes its z from cameraZ.
 */
#include "player/TouchScreen.hpp"

#include <algorithm>

#include "platform/input/Input.hpp"
#include "platform/tween/Tweens.hpp"
#include "player/WorldMoveTween.hpp"

void TouchScreen::Start() {
  SetPCameraScreen();
  cameraZ = transform().position().z;
}

void TouchScreen::FixedUpdate() {
  if (eng::Input::GetMouseButtonDown(0) || !eng::Input::GetMouseButton(0)) return;
  if (mapWindowOpen && mapWindowOpen()) return;
  if (is1D_X) {
    transform().SetPosition(transform().position() + glm::vec3(-eng::Input::GetAxis("Mouse X") * CAM_Xspeed, 0, 0));
  } else if (is1D_Y) {
    transform().SetPosition(transform().position() + glm::vec3(0, -eng::Input::GetAxis("Mouse Y") * CAM_Yspeed, 0));
  } else if (is2D) {
    MoveX_Camera();
    MoveY_Camra();
  }
}

void TouchScreen::Update() {
  const float notches = eng::Input::GetAxis("Mouse ScrollWheel");
  if (notches == 0.f || wheelStep == 0.f || (mapWindowOpen && mapWindowOpen())) return;
  // A glide still running would overwrite the wheel's step, so it is ended first.
  world().system<eng::Tweens>().Kill(&transform());
  glm::vec3 p = transform().position();
  // The upper bound is the larger of the two limits because std::clamp is undefined when its low
  // bound exceeds its high one.
  p.y = std::clamp(p.y + notches * wheelStep, float(y_Min), float(std::max(y_Min, y_Max)));
  transform().SetPosition(p);
}

void TouchScreen::MoveX_Camera() {
  glm::vec3 p = transform().position();
  // Once outside the limits, horizontal drags no longer move the camera.
  if (!(float(x_Min) <= p.x && p.x <= float(x_Max))) return;
  p += glm::vec3(-eng::Input::GetAxis("Mouse X") * CAM_Xspeed, 0.f, 0.f);
  // A step past a limit lands exactly on it: from 26.9 to 27.3 with x_Max 27 gives 27. That still
  // passes the range test above, so the next drag can move back.
  if (p.x < float(x_Min)) p = {float(x_Min), p.y, kClampZ};
  if (p.x > float(x_Max)) p = {float(x_Max), p.y, kClampZ};
  transform().SetPosition(p);
}

void TouchScreen::MoveY_Camra() {
  glm::vec3 p = transform().position();
  if (!(float(y_Min) <= p.y && p.y <= float(y_Max))) return;
  p += glm::vec3(0.f, -eng::Input::GetAxis("Mouse Y") * CAM_Yspeed, 0.f);
  if (p.y < float(y_Min)) p = {p.x, float(y_Min), kClampZ};
  if (p.y > float(y_Max)) p = {p.x, float(y_Max), kClampZ};
  transform().SetPosition(p);
}

void TouchScreen::MoveCameraPoint(glm::vec2 posNew) {
  auto& tweens = world().system<eng::Tweens>();
  tweens.Kill(&transform());
  float x = std::max(posNew.x, float(x_Min));
  float y = std::max(posNew.y, float(y_Min));
  // The upper limit is applied last, so it wins should the limits ever cross.
  x = std::min(x, float(x_Max));
  y = std::min(y, float(y_Max));
  WorldMoveTween::Position(transform(), {x, y, cameraZ}, kMoveSeconds);
}
