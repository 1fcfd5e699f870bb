#pragma once
// Draws a sprite (vector art) as a tinted rectangle in the object's local
// x-y plane.
#include <glm/glm.hpp>

#include "platform/render/Art.hpp"
#include "platform/render/Renderer.hpp"

namespace eng {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpriteRef s, glm::vec2 sz = glm::vec2(1.f)) : sprite(std::move(s)), size(sz) {}

  SpriteRef sprite;            // nothing is drawn when empty
  glm::vec2 size{1.f, 1.f};    // local units
  glm::vec2 offset{0.f, 0.f};  // centre in local units
  bool flipX = false;
  bool flipY = false;

  glm::vec4 color() const { return color_; }
  void SetColor(const glm::vec4& c) { color_ = c; }

 private:
  glm::vec4 color_{1.f};
};

}  // namespace eng
