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
