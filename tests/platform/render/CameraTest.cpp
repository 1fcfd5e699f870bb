// Camera conversions between world, viewport and screen.
#include <gtest/gtest.h>

#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"

using namespace eng;

namespace {
// rect holds x, y, width and height as shares of the screen, and size is half the viewport's
// height in world units.
struct CamCase {
  const char* name;
  glm::ivec2 screen;
  glm::vec4 rect;
  glm::vec3 position;
  float size;
};

// The screen size is static state, so it is set here for the case at hand. The world owns the
// camera, and the returned pointer is good only while w lives.
Camera* Make(World& w, const CamCase& c) {
  Screen::SetSize(c.screen.x, c.screen.y);
  auto* o = w.CreateObject("cam");
  o->transform().SetPosition(c.position);
  auto* cam = o->AddComponent<Camera>();
  cam->rect = c.rect;
  cam->orthographicSize = c.size;
  return cam;
}
}  // namespace

TEST(Camera, WorldScreenRoundTripAndViewportPlacement) {
  const CamCase cases[] = {
      {"full screen", {540, 960}, {0, 0, 1, 1}, {0, 0, -10}, 5.f},
      {"right half", {200, 400}, {0.5f, 0, 0.5f, 1}, {2, -3, -16}, 8.f},
      {"lower band", {1080, 2340}, {0, 0.1f, 1, 0.4f}, {0, 30, -16}, 3.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Camera* cam = Make(w, c);
    // The right half of a 200 x 400 screen starts at pixel (100, 0) and measures 100 x 400, so its
    // middle must come out at (150, 200).
    glm::vec2 px{c.rect.x * c.screen.x, c.rect.y * c.screen.y};
    glm::vec2 pw{c.rect.z * c.screen.x, c.rect.w * c.screen.y};
    // The camera's position is the middle of its viewport.
    glm::vec3 mid = cam->WorldToScreenPoint({c.position.x, c.position.y, 0.f});
    EXPECT_NEAR(mid.x, px.x + pw.x / 2, 1e-3);
    EXPECT_NEAR(mid.y, px.y + pw.y / 2, 1e-3);
    EXPECT_NEAR(mid.z, -c.position.z, 1e-4);  // distance in front of the camera
    // The top of the viewport is orthographicSize above the camera.
    glm::vec3 top = cam->WorldToViewportPoint({c.position.x, c.position.y + c.size, 0.f});
    EXPECT_NEAR(top.y, 1.f, 1e-5);
    EXPECT_NEAR(cam->aspect(), pw.x / pw.y, 1e-5);
    // A screen point's z carries the distance from the camera, which lets the way back recover the
    // depth: z -2 seen from -10 gives 8, and -10 + 8 is -2 again.
    for (glm::vec3 p : {glm::vec3(1.5f, -2.25f, 0.f), glm::vec3(-3.f, 4.f, -2.f), glm::vec3(0.3f, 0.7f, 1.f)}) {
      glm::vec3 s = cam->WorldToScreenPoint(p);
      glm::vec3 back = cam->ScreenToWorldPoint(s);
      EXPECT_NEAR(back.x, p.x, 1e-3);
      EXPECT_NEAR(back.y, p.y, 1e-3);
      EXPECT_NEAR(back.z, p.z, 1e-4);
    }
  }
}

TEST(Camera, ScreenPointToRayStartsOnTheCameraPlaneAndLooksAlongZ) {
  World w;
  Camera* cam = Make(w, {"", {540, 960}, {0, 0, 1, 1}, {0, 6, -16}, 8.f});
  glm::vec3 target{2.f, 3.5f, 0.f};
  // The view has no perspective, so the ray keeps the target's x and y, starts at the camera's z
  // and runs straight along z.
  Ray r = cam->ScreenPointToRay(cam->WorldToScreenPoint(target));
  EXPECT_NEAR(r.origin.x, 2.f, 1e-3);
  EXPECT_NEAR(r.origin.y, 3.5f, 1e-3);
  EXPECT_FLOAT_EQ(r.origin.z, -16.f);
  EXPECT_EQ(r.direction, glm::vec3(0.f, 0.f, 1.f));
  EXPECT_NEAR(r.GetPoint(16.f).z, 0.f, 1e-5);  // reaches the cubes' plane after the camera's distance
}

TEST(Camera, ContainsOnlyPointsOfItsViewport) {
  World w;
  // The rectangle spans x 50 to 150 and y 200 to 300. Its left and lower edges belong to it, but x
  // = 150 is already outside.
  Camera* cam = Make(w, {"", {200, 400}, {0.25f, 0.5f, 0.5f, 0.25f}, {0, 0, -10}, 5.f});
  EXPECT_TRUE(cam->ContainsScreenPoint({50.f, 200.f}));
  EXPECT_TRUE(cam->ContainsScreenPoint({149.f, 299.f}));
  EXPECT_FALSE(cam->ContainsScreenPoint({150.f, 250.f}));
  EXPECT_FALSE(cam->ContainsScreenPoint({100.f, 199.f}));
}

TEST(Camera, MainIsTheTaggedCameraElseTheLowestDepth) {
  World w;
  auto* a = w.CreateObject("a")->AddComponent<Camera>();
  a->depth = 2;
  auto* b = w.CreateObject("b")->AddComponent<Camera>();
  b->depth = -1;
  EXPECT_EQ(Camera::main(w), b);
  a->gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::main(w), a);
  // A tagged camera on an inactive object is passed over, so the choice falls back to depth.
  a->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(w), b);
  b->SetEnabled(false);
  EXPECT_EQ(Camera::main(w), nullptr);
}
