#pragma once
// One frame's drawing, built from the scene and shared by every back end.
//
// Order: cameras by depth (lower first); for each camera a clear of its
// viewport (when it clears), then the renderers of its culling mask, far to
// near (larger z first, as cameras look toward +z), then by sorting order,
// then by the order in which they were enabled; last, the canvases.
//
// Everything is resolved to triangles in window pixels (origin top-left, y
// down), so back ends only rasterise: untextured triangles with vertex
// colours, triangles textured with a sprite rasterised at a given pixel size,
// and text blocks that the back end lays out with its font.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/Art.hpp"

namespace eng {

class World;
class Camera;

struct DrawVertex {
  glm::vec2 pos;    // window pixels, top-left origin
  glm::vec4 color;  // multiplies the texture (RGBA 0..1)
  glm::vec2 uv;     // 0..1 across the sprite
};

// Pixel rectangle, top-left origin.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

struct DrawText {
  std::string text;     // UTF-8; "\n" breaks lines
  float pixelSize = 0;  // font size in window pixels (before the element's scale)
  glm::vec4 color{1.f};
  // Layout box in the element's own pixels, before its scale and rotation.
  glm::vec2 boxSize{0.f};
  int alignH = 1;  // 0 left, 1 centre, 2 right
  int alignV = 1;  // 0 top, 1 middle, 2 bottom
  bool wrap = true;  // break lines that are wider than the box
  bool bold = false;
  float lineSpacing = 1.f;  // multiple of the font's line height
  // Maps the box's pixels (origin top-left of the box, y down) to the window.
  glm::vec2 origin{0.f};  // window position of the box's top-left corner
  glm::vec2 axisX{1.f, 0.f};
  glm::vec2 axisY{0.f, 1.f};
};

struct DrawItem {
  enum class Kind { Clear, Triangles, Text };
  enum class Source { Clear, Mesh, Sprite, Line, Particles, Image, Text };
  Kind kind = Kind::Triangles;
  Source source = Source::Mesh;
  PixelRect clip;              // nothing is drawn outside it
  glm::vec4 clearColor{0.f};   // Kind::Clear: fills the clip rectangle
  // Kind::Triangles: indices into DrawList::indices (three per triangle).
  int firstIndex = 0;
  int indexCount = 0;
  SpriteRef sprite;            // empty: untextured
  glm::ivec2 rasterSize{0};    // pixel size to rasterise the sprite at
  int text = -1;               // Kind::Text: index into DrawList::texts
  // Bounds of what the item draws, in window pixels (for the plain-rectangle baseline and tests).
  glm::vec4 bounds{0.f};  // x0, y0, x1, y1
  // A picture that stays the same while its key does (an upright tile: its
  // tile and its mark): this item and the groupItems - 1 after it. A painter
  // may draw the group once into a picture of groupRect's size and reuse it.
  // The group's vertices are at full opacity; groupAlpha applies to the whole
  // picture, so a fading tile fades as one piece.
  std::string groupKey;   // empty: not the first item of a group
  int groupItems = 0;
  glm::vec4 groupRect{0.f};  // x0, y0, x1, y1 in window pixels
  float groupAlpha = 1.f;
};

class DrawList {
 public:
  glm::ivec2 size{0};  // window pixels
  // The whole window in the pixels of what is being built (x, y of its
  // top-left corner, width, height): while the play area of a wider window is
  // built, it reaches beyond the play area's sides.
  glm::ivec4 window{0};
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  std::vector<DrawItem> items;
  std::vector<DrawText> texts;

  void Reset(glm::ivec2 windowSize);

  // Builds the frame of a world: every camera that draws to the window, then the canvases.
  static void Build(World& w, glm::ivec2 windowSize, DrawList& out);
  // Builds one camera's picture on a surface of the given size (for off-screen images).
  static void BuildCamera(World& w, const Camera& cam, glm::ivec2 surfaceSize, DrawList& out);

  // Helpers for whoever adds items (the canvas drawing uses them too).
  // Starts a triangles item; add vertices and indices, then End.
  DrawItem& BeginTriangles(DrawItem::Source src, const PixelRect& clip, const SpriteRef& sprite = {},
                           glm::ivec2 rasterSize = {0, 0});
  int AddVertex(glm::vec2 pos, glm::vec4 color, glm::vec2 uv = {0.f, 0.f});
  void AddTriangle(int a, int b, int c);
  void AddQuad(int a, int b, int c, int d);  // a b c d around the quad
  // Closes the item: computes its bounds, drops it when it draws nothing or
  // lies outside its clip (unless keepOffClip is set: the parts of a group
  // stay, so that a kept picture of a group is whole).
  void EndTriangles();
  bool keepOffClip = false;
  void AddText(DrawText t, const PixelRect& clip);
  void AddClear(const PixelRect& clip, glm::vec4 color);

  // The pixel size at which art is rasterised for a shown size: rounded up a
  // ladder of steps so that a sprite that a tween scales a little each frame
  // is not rasterised again every frame.
  static glm::ivec2 RasterSizeFor(glm::vec2 shownPixels);

 private:
  int openItem_ = -1;
};

}  // namespace eng
