/*
 * Converts points between world, viewport and screen space for an orthographic camera. Both
 * directions pass through viewport coordinates and use the same pixelRect and halfExtents, which
 * is what makes them undo each other. Nothing is cached, so a change of rect, size or window shows
 * in the next call. Enabled cameras are listed in the world's RenderSet, where main looks for
 * them.
 */
#include "platform/render/Camera.hpp"

#include <algorithm>

#include "platform/render/RenderSet.hpp"
#include "platform/input/Screen.hpp"
#include "platform/scene/World.hpp"

namespace eng {

void Camera::OnEnable() { world().system<RenderSet>().Add(this); }
void Camera::OnDisable() { world().system<RenderSet>().Remove(this); }

Camera* Camera::main() {
  World* w = World::CurrentOrNull();
  return w ? main(*w) : nullptr;
}

Camera* Camera::main(World& w) {
  auto* set = w.findSystem<RenderSet>();
  if (!set) return nullptr;
  Camera* best = nullptr;
  for (auto* c : set->cameras())
    if (c->gameObject().tag == "MainCamera") return c;
  // The strict comparison keeps the first camera in the set when depths are equal.
  for (auto* c : set->cameras())
    if (!best || c->depth < best->depth) best = c;
  return best;
}

glm::vec2 Camera::surfaceSize() const {
  if (targetTexture) return {float(targetTexture->width), float(targetTexture->height)};
  if (fillsWindow) return glm::vec2(Screen::windowSize());
  return Screen::size();
}

glm::vec4 Camera::pixelRect() const {
  glm::vec2 s = surfaceSize();
  // Screen points count from the play area's corner, so with a play origin of x = 200 a
  // window-filling camera starts at x = -200.
  const glm::vec2 o = !targetTexture && fillsWindow ? -glm::vec2(Screen::playOrigin()) : glm::vec2(0.f);
  // The rect is clamped to the surface, as a viewport cannot leave it.
  float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
  // Clamps the far edge, not the width: x 0.75 with width 0.5 leaves 0.75 to 1, a quarter of the
  // surface.
  float x1 = std::clamp(rect.x + rect.z, 0.f, 1.f), y1 = std::clamp(rect.y + rect.w, 0.f, 1.f);
  return {o.x + x0 * s.x, o.y + y0 * s.y, std::max(0.f, x1 - x0) * s.x, std::max(0.f, y1 - y0) * s.y};
}

float Camera::aspect() const {
  glm::vec4 r = pixelRect();
  // An empty rectangle counts as square, which avoids a division by zero.
  return r.w > 0.f ? r.z / r.w : 1.f;
}

glm::vec2 Camera::halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& p) const {
  glm::vec3 c = transform().position();
  glm::vec2 h = halfExtents();
  // With the camera at x = 2 and a half width of 8, a point at x = 6 gives 4 / 16 + 0.5 = 0.75.
  return {(p.x - c.x) / (2.f * h.x) + 0.5f, (p.y - c.y) / (2.f * h.y) + 0.5f, p.z - c.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
  glm::vec3 c = transform().position();
  glm::vec2 h = halfExtents();
  return {c.x + (v.x - 0.5f) * 2.f * h.x, c.y + (v.y - 0.5f) * 2.f * h.y, c.z + v.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
  glm::vec4 r = pixelRect();
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
  glm::vec4 r = pixelRect();
  return {r.z > 0.f ? (s.x - r.x) / r.z : 0.f, r.w > 0.f ? (s.y - r.y) / r.w : 0.f, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const glm::vec3& v) const {
  // The given z is ignored.
  return Ray{ViewportToWorldPoint({v.x, v.y, 0.f}), {0.f, 0.f, 1.f}};
}

Ray Camera::ScreenPointToRay(const glm::vec3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

bool Camera::ContainsScreenPoint(const glm::vec2& s) const {
  glm::vec4 r = pixelRect();
  // The right and top edges are excluded, so cameras side by side do not both claim a point on
  // their shared edge.
  return s.x >= r.x && s.x < r.x + r.z && s.y >= r.y && s.y < r.y + r.w;
}

}  // namespace eng
