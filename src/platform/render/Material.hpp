#pragma once
// The look of a mesh renderer: a base colour, a secondary colour for the
// inner mark, the mark itself (each cube colour has its own shape so that
// players who cannot tell the colours apart can tell the marks), and the
// kind of tile drawn.
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace eng {

class Material {
 public:
  enum class Look {
    Tile,        // bevelled, shaded tile in the base colour with its mark
    Stone,       // grey rock: cracked, rough bevel
    ClearStage,  // glassy glowing tile that marks a cleared stage
    Flat,        // a plain filled square in the base colour
  };
  enum class Mark { None, Ring, Star, Diamond, Leaf, Cross, Crack, Glow };

  Material() = default;
  Material(std::string n, Look l, glm::vec4 base, glm::vec4 markCol = glm::vec4(1.f), Mark m = Mark::None)
      : name(std::move(n)), look(l), color(base), markColor(markCol), mark(m) {}

  std::string name;
  Look look = Look::Tile;
  glm::vec4 color{1.f};      // base colour, RGBA 0..1
  glm::vec4 markColor{1.f};  // colour of the inner mark
  Mark mark = Mark::None;

  static std::shared_ptr<Material> Make(std::string n, Look l, glm::vec4 base, glm::vec4 markCol = glm::vec4(1.f),
                                        Mark m = Mark::None) {
    return std::make_shared<Material>(std::move(n), l, base, markCol, m);
  }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
