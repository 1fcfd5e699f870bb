// Frames drawn offscreen have the expected colours where the camera and the
// canvas put things.
#include "OffscreenFixture.hpp"

#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"

using namespace eng;
using testing_render::OffscreenTest;
using testing_render::Rgba;

namespace {
bool IsRed(Rgba c) { return c.r > 150 && c.g < 90 && c.b < 90; }
bool IsBlue(Rgba c) { return c.b > 200 && c.r < 40 && c.g < 40; }
bool IsBlack(Rgba c) { return c.r == 0 && c.g == 0 && c.b == 0; }
}  // namespace

TEST_F(OffscreenTest, RedCubeWhereTheCameraMapsIt) {
  MakeCamera();
  auto* cube = world.CreateObject("cube");
  cube->transform().SetPosition({1.f, 2.f, 0.f});
  cube->AddComponent<MeshRenderer>(Material::Make("red", Material::Look::Tile, {0.9f, 0.15f, 0.12f, 1.f}));
  Draw();
  // 200 x 400 pixels show 5 x 10 units: (1, 2) is at pixel (140, 120), 40 pixels per unit.
  Rgba face = At(140 - 8, 120 + 8);
  EXPECT_TRUE(IsRed(face)) << face.r << "," << face.g << "," << face.b;
  EXPECT_TRUE(IsBlue(At(140 - 30, 120)));  // beyond the cube's left edge (20 pixels from its centre)
  EXPECT_TRUE(IsBlue(At(140, 120 + 30)));
  EXPECT_TRUE(IsBlue(At(20, 20)));
  // The camera follows: moved one unit right, the cube moves 40 pixels left.
  Camera::main()->transform().SetPosition({1.f, 0.f, -10.f});
  Draw();
  EXPECT_TRUE(IsRed(At(100 - 8, 120 + 8)));
  EXPECT_TRUE(IsBlue(At(140 - 8, 120 + 8)) || !IsRed(At(140 + 15, 120 + 8)));
}

TEST_F(OffscreenTest, NothingOutsideTheViewportRectangle) {
  Camera* cam = MakeCamera();
  cam->rect = {0.25f, 0.5f, 0.5f, 0.25f};  // x 50..150, y (from the bottom) 200..300: rows 100..200 from the top
  auto* big = world.CreateObject("big");
  auto* m = big->AddComponent<MeshRenderer>(Material::Make("flat", Material::Look::Flat, {1.f, 0.f, 0.f, 1.f}));
  m->size = {100.f, 100.f};
  Draw();
  int inside = Count(50, 100, 150, 200, [](Rgba c) { return IsRed(c); });
  EXPECT_EQ(inside, 100 * 100);
  int outsideDrawn = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 200; ++x) {
      bool in = x >= 50 && x < 150 && y >= 100 && y < 200;
      if (!in && !IsBlack(At(x, y))) ++outsideDrawn;
    }
  EXPECT_EQ(outsideDrawn, 0);
}

TEST_F(OffscreenTest, RotationScaleAndOpacityApply) {
  MakeCamera()->backgroundColor = {0.f, 0.f, 0.f, 1.f};
  auto* o = world.CreateObject("flat");
  auto* m = o->AddComponent<MeshRenderer>(Material::Make("flat", Material::Look::Flat, {1.f, 1.f, 1.f, 0.5f}));
  (void)m;
  o->transform().SetLocalScale({2.f, 1.f, 1.f});
  o->transform().SetLocalEulerAngles({0.f, 0.f, 90.f});  // the 2 x 1 tile now stands 1 wide, 2 tall
  Draw();
  // Centre (100, 200); 40 pixels per unit.
  Rgba c = At(100, 200);
  EXPECT_NEAR(c.r, 128, 3);  // half opacity over black
  EXPECT_GT(At(100, 200 - 35).r, 100);  // 0.875 units up: inside, as it stands tall
  EXPECT_EQ(At(100 + 30, 200).r, 0);    // 0.75 units right: outside, as it is 1 wide
}
