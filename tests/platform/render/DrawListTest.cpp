// What the draw list takes from the scene, and in which order.
#include <gtest/gtest.h>

#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

using namespace eng;

namespace {
// Each flat tile is told apart by its red channel: id / 10.
MeshRenderer* Tile(World& w, int id, glm::vec3 pos, int order = 0, int layer = 0) {
  auto* o = w.CreateObject("tile" + std::to_string(id));
  o->layer = layer;
  o->transform().SetPosition(pos);
  auto* m = o->AddComponent<MeshRenderer>(
      Material::Make("m", Material::Look::Flat, {float(id) / 10.f, 0.f, 0.f, 1.f}));
  m->sortingOrder = order;
  return m;
}

std::vector<int> Order(const DrawList& list) {
  std::vector<int> ids;
  for (auto& it : list.items) {
    if (it.kind == DrawItem::Kind::Clear) {
      ids.push_back(-1);
      continue;
    }
    float red = list.vertices[size_t(list.indices[size_t(it.firstIndex)])].color.r;
    ids.push_back(int(std::lround(red * 10.f)));
  }
  return ids;
}

Camera* Cam(World& w, float depth, uint32_t mask = ~0u) {
  auto* o = w.CreateObject("cam");
  o->transform().SetPosition({0, 0, -10});
  auto* c = o->AddComponent<Camera>();
  c->depth = depth;
  c->cullingMask = mask;
  return c;
}
}  // namespace

TEST(DrawList, FarToNearThenSortingOrderThenEnableOrder) {
  Screen::SetSize(100, 200);
  World w;
  Cam(w, 0);
  Tile(w, 1, {0, 0, 0});
  Tile(w, 2, {0, 0, -1});     // nearer: after the cubes' plane
  Tile(w, 3, {0, 0, 0}, -5);  // same plane, lower order: first
  Tile(w, 4, {0, 0, 2});      // furthest
  Tile(w, 5, {0, 0, 0});      // same plane and order as 1, enabled later
  DrawList list;
  DrawList::Build(w, {100, 200}, list);
  EXPECT_EQ(Order(list), (std::vector<int>{-1, 4, 3, 1, 5, 2}));
}

TEST(DrawList, CamerasByDepthEachWithItsLayersAndClipPlanes) {
  Screen::SetSize(100, 200);
  World w;
  Cam(w, 5, 1u << 3);           // the second camera draws layer 3 only
  Cam(w, -1, ~(1u << 3));       // the first draws everything else
  Tile(w, 1, {0, 0, 0}, 0, 3);
  Tile(w, 2, {0, 0, 0}, 0, 0);
  Tile(w, 3, {0, 0, -10.1f});   // behind the cameras: never drawn
  Tile(w, 4, {0, 0, 0})->gameObject().SetActive(false);
  Tile(w, 5, {0, 0, 0})->SetEnabled(false);
  Tile(w, 6, {40, 0, 0});       // outside the view
  DrawList list;
  DrawList::Build(w, {100, 200}, list);
  EXPECT_EQ(Order(list), (std::vector<int>{-1, 2, -1, 1}));
}

TEST(DrawList, RasterSizesStepUpAndNeverShrinkTheArt) {
  glm::ivec2 prev{0};
  for (float s = 1.f; s < 3000.f; s *= 1.07f) {
    glm::ivec2 r = DrawList::RasterSizeFor({s, s * 0.5f});
    EXPECT_GE(r.x, std::min(2048, int(std::ceil(s)))) << s;
    EXPECT_LE(float(r.x), std::max(4.f, s * 1.13f) + 1.f) << s;
    EXPECT_GE(r.x, prev.x);
    prev = r;
  }
  // Small changes of size (a tween) land on the same raster.
  EXPECT_EQ(DrawList::RasterSizeFor({100.f, 100.f}), DrawList::RasterSizeFor({101.f, 101.f}));
}

// On a window wider than the play area, the play area's cameras draw in the
// middle, a camera that fills the window draws first over all of it, and
// without one the sides take the first camera's colour.
TEST(DrawList, APlayAreaInTheMiddleOfAWideWindow) {
  Screen::SetSize(400, 200);  // a 113 x 200 play area from x 143
  World w;
  Camera* play = Cam(w, 0);
  play->backgroundColor = {0.5f, 0.25f, 0.f, 1.f};
  Tile(w, 1, {0, 0, 0});
  DrawList list;
  DrawList::Build(w, {400, 200}, list);
  ASSERT_EQ(Order(list), (std::vector<int>{-1, -1, 1}));
  EXPECT_EQ(list.items[0].clip, (PixelRect{0, 0, 400, 200}));
  EXPECT_EQ(list.items[0].clearColor, glm::vec4(0.35f, 0.175f, 0.f, 1.f)) << "the sides: the camera's colour, darker";
  EXPECT_EQ(list.items[1].clip, (PixelRect{143, 0, 113, 200}));
  // The unit tile at the camera's centre is drawn at the play area's centre.
  const glm::vec4 b = list.items[2].bounds;
  EXPECT_NEAR((b.x + b.z) / 2.f, 143.f + 113.f / 2.f, 0.5f);
  EXPECT_NEAR((b.y + b.w) / 2.f, 100.f, 0.5f);

  Camera* back = Cam(w, 3, 1u << 5);
  back->fillsWindow = true;
  Tile(w, 2, {0, 0, 0}, 0, 5);
  play->cullingMask = ~(1u << 5);
  DrawList::Build(w, {400, 200}, list);
  ASSERT_EQ(Order(list), (std::vector<int>{-1, 2, -1, 1})) << "the window's camera first, whatever its depth";
  EXPECT_EQ(list.items[0].clip, (PixelRect{0, 0, 400, 200}));
  const glm::vec4 b2 = list.items[1].bounds;
  EXPECT_NEAR((b2.x + b2.z) / 2.f, 200.f, 0.5f);
  // Its screen points are play-area pixels too: the window's left edge is left of 0.
  EXPECT_EQ(back->pixelRect(), glm::vec4(-143.f, 0.f, 400.f, 200.f));
  Screen::SetSize(1080, 1920);
}
