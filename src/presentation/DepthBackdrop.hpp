#pragma once
// The rock the column is dug into: rows of wall tiles behind and beside the
// column that fill a camera's view (the backdrop camera, which sees at least
// what the main camera sees), each row coloured and textured by its depth, so
// that the descent shows. Above the surface, the sky; at the surface, the
// ground's edge. The tiles stand far behind the cubes and catch nothing.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRef.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

class DepthBackdrop : public eng::Component {
 public:
  // A layer of rock from fromRow rows below the surface down to the next one.
  struct Stratum {
    float fromRow = 0.f;
    glm::vec4 colour{1.f};  // the colour at fromRow; it shades into the next stratum's
    eng::SpriteRef texture;
  };

  eng::Ref<eng::Camera> view;  // the widest camera that shows the walls
  float surfaceY = 8.f;        // world y of the column's top: depth 0
  float tileHeight = 4.f;      // world units
  float tileWidth = 28.f;      // wider than the widest window's view
  float tileZ = 20.f;          // far behind the cubes
  int layer = 0;
  std::vector<Stratum> strata;  // from the surface down
  eng::SpriteRef skyTexture;
  glm::vec4 skyColour{1.f};
  eng::SpriteRef surfaceTexture;  // the row of tiles just above the surface
  // Laid over the rock behind the column (x = 0, shaftWidth wide), below the surface.
  eng::SpriteRef shaftTexture;
  float shaftWidth = 7.f;

  // The rock's colour and stratum at a depth in rows.
  glm::vec4 ColourAt(float depthRows) const;
  const Stratum* StratumAt(float depthRows) const;

  void LateUpdate() override;

 private:
  struct Row {
    eng::Ref<eng::SpriteRenderer> wall, shaft;
    // The surface's mirror images left and right of it (the surface row only).
    std::array<eng::Ref<eng::SpriteRenderer>, 2> sides;
  };
  Row& TileRow(size_t i);
  std::vector<Row> rows_;
};
