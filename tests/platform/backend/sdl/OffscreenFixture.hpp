/*
 * Gives each pixel test its own world, offscreen target and last frame read back. SetUp opens a
 * 200 x 400 target, and a test may call Open again for another size. At and Count read the stored
 * image, so a change to the world shows only after the next Draw.
 */
#pragma once
// A world drawn with SDL's software renderer into memory, read back as RGBA.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/sdl/SdlGraphics.hpp"
#include "platform/backend/sdl/SdlOffscreen.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

namespace testing_render {

// Art and font are checked once for the whole program: it takes a while.
inline eng::sdl::SdlGraphics& Graphics() {
  static std::unique_ptr<eng::sdl::SdlGraphics> g = [] {
    auto p = std::make_unique<eng::sdl::SdlGraphics>();
    std::string err;
    bool ok = p->Init(std::string(DIGDUEL_SOURCE_DIR) + "/assets", &err);
    // ASSERT needs a void function, so a failed Init is only reported, once, in whichever test
    // gets here first.
    EXPECT_TRUE(ok) << err;
    return p;
  }();
  return *g;
}

struct Rgba {
  int r, g, b, a;
};

class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Debug::SetEcho(false);
    Open(200, 400);
  }
  void TearDown() override { eng::Debug::SetEcho(true); }
  void Open(int w, int h) {
    off = std::make_unique<eng::sdl::SdlOffscreen>(Graphics());
    std::string err;
    ASSERT_TRUE(off->Open(w, h, &err)) << err;
    eng::Screen::SetSize(w, h);
  }
  // The size is half the view's height: 5 shows 10 units, 40 pixels each at 400 rows.
  eng::Camera* MakeCamera(glm::vec3 pos = {0.f, 0.f, -10.f}, float size = 5.f) {
    auto* o = world.CreateObject("Main Camera");
    o->tag = "MainCamera";
    o->transform().SetPosition(pos);
    auto* c = o->AddComponent<eng::Camera>();
    c->orthographicSize = size;
    c->backgroundColor = {0.f, 0.f, 1.f, 1.f};
    return c;
  }
  void Draw() {
    off->DrawWorld(world);
    ASSERT_TRUE(off->Read(image));
  }
  Rgba At(int x, int y) const {
    // Rows run from the top, four bytes a pixel; coordinates are not checked against the image.
    const uint8_t* p = &image.px[(size_t(y) * size_t(image.w) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // The right and bottom edges are excluded: 50..150 spans 100 columns.
  template <class Pred>
  int Count(int x0, int y0, int x1, int y1, Pred pred) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pred(At(x, y)) ? 1 : 0;
    return n;
  }

  eng::World world{7};
  std::unique_ptr<eng::sdl::SdlOffscreen> off;
  eng::sdl::RgbaImage image;
};

}  // namespace testing_render
