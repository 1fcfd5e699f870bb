/*
 * Each LateUpdate works out the camera's size and height afresh from the screen's current pixels,
 * so a resized screen needs no event.
 */
#include "shop/ShopViewFit.hpp"

#include <algorithm>

#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "player/CameraBase.hpp"

float ShopViewFit::SizeFor(float size, float width, float height) { return CameraBase::FitSize(size, width, height); }

float ShopViewFit::CentreYFor(float width, float height) const {
  const float canvasH = 1080.f * height / std::max(1.f, width);
  // World units per canvas unit: the visible width over the canvas's 1080.
  const float k = 2.f * SizeFor(sceneSize, width, height) * width / std::max(1.f, height) / 1080.f;
  // On a 1080 x 1920 screen this is 0.35 * 1920 + 408 - 960 = 120 canvas units above the centre,
  // so the camera sits that far, in world units, below feetY.
  const float feetAboveCentre = feetFraction * canvasH + feetOffset - canvasH / 2.f;
  return feetY - feetAboveCentre * k;
}

void ShopViewFit::LateUpdate() {
  auto* cam = GetComponent<eng::Camera>();
  if (!cam) return;
  const float w = float(eng::Screen::width()), h = float(eng::Screen::height());
  cam->orthographicSize = SizeFor(sceneSize, w, h);
  glm::vec3 p = transform().position();
  transform().SetPosition({p.x, CentreYFor(w, h), p.z});
}
