#pragma once
// Maps points of an object's local x-y plane to window pixels through a
// camera's view: the object's full 3D placement first, then the orthographic
// projection along z.
#include <glm/glm.hpp>

namespace eng {

struct CameraView {
  glm::vec2 center{0.f};      // camera position (world x, y)
  glm::vec2 half{1.f};        // half the visible width and height, world units
  glm::vec4 viewport{0.f};    // x, y (top-left origin), w, h in window pixels

  glm::vec2 WorldToPixel(const glm::vec3& w) const {
    float vx = (w.x - center.x) / (2.f * half.x) + 0.5f;
    float vy = (w.y - center.y) / (2.f * half.y) + 0.5f;
    return {viewport.x + vx * viewport.z, viewport.y + (1.f - vy) * viewport.w};
  }
  // Pixels per world unit (the same on both axes for a square-pixel window).
  float PixelsPerUnit() const { return viewport.w / (2.f * half.y); }
};

struct Projector {
  glm::mat4 localToWorld{1.f};
  const CameraView* view = nullptr;
  glm::vec2 operator()(glm::vec2 local) const {
    glm::vec4 w = localToWorld * glm::vec4(local, 0.f, 1.f);
    return view->WorldToPixel(glm::vec3(w));
  }
};

}  // namespace eng
