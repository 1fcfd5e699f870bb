#pragma once
// Draws a tile (a unit square in the object's local x-y plane, scaled by
// size and shifted by offset) in its material's look.
#include <glm/glm.hpp>

#include "platform/render/Material.hpp"
#include "platform/render/Renderer.hpp"

namespace eng {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(MaterialPtr m) : material(std::move(m)) {}

  MaterialPtr material;  // nothing is drawn without one
  glm::vec2 size{1.f, 1.f};    // local units
  glm::vec2 offset{0.f, 0.f};  // centre of the tile in local units
};

}  // namespace eng
