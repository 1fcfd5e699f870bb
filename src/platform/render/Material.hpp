#pragma once
// The look of a mesh renderer: a plain filled square, or a bevelled tile
// shaded from its base colour, lit from the top left, with an optional
// picture (the mark) on its face in a colour of its own.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/SpriteRef.hpp"

namespace eng {

class Material {
 public:
  enum class Look {
    Tile,  // bevelled, shaded tile in the base colour with its mark
    Flat,  // a plain filled square in the base colour
  };
  // How a tile is shaded. Widths are shares of the tile's shorter side;
  // the other numbers are how far each face is lightened towards white or
  // darkened towards black (0 keeps the base colour, 1 is white or black).
  struct Shading {
    float gap = 0.02f, outline = 0.03f, bevel = 0.12f;  // widths, outside in
    float top = 0.38f, left = 0.18f;                   // bevel faces, lightened
    float right = 0.22f, bottom = 0.40f;               // bevel faces, darkened
    float faceTop = 0.10f, faceBottom = 0.10f;         // the face's top lightened, its bottom darkened
    float gloss = 0.22f;  // opacity of the highlight band at the top of the face
  };

  Material() = default;
  Material(std::string n, Look l, glm::vec4 base, glm::vec4 markCol = glm::vec4(1.f), SpriteRef m = {})
      : name(std::move(n)), look(l), color(base), markColor(markCol), mark(std::move(m)) {}

  std::string name;
  Look look = Look::Tile;
  glm::vec4 color{1.f};      // base colour, RGBA 0..1
  glm::vec4 markColor{1.f};  // colour the mark is tinted with
  SpriteRef mark;            // empty: no mark
  float markSize = 0.62f;    // side of the square the mark fills, as a share of the face's
  Shading shading;

  static std::shared_ptr<Material> Make(std::string n, Look l, glm::vec4 base, glm::vec4 markCol = glm::vec4(1.f),
                                        SpriteRef m = {}) {
    return std::make_shared<Material>(std::move(n), l, base, markCol, std::move(m));
  }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
