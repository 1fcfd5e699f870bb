// The software painter's shortcuts draw what the plain triangles would: a
// cube kept as a picture, a fading cube, art copied at its drawn size (tinted,
// flipped), and the caches fill once and again when the drawn size changes.
#include <algorithm>
#include <cmath>

#include "OffscreenFixture.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"

using namespace eng;
using testing_render::OffscreenTest;
using testing_render::Rgba;

namespace {

// Two shadings besides the default one: a rough, dark bevel and a bright, glassy one.
const Material::Shading kRough{0.02f, 0.035f, 0.10f, 0.22f, 0.10f, 0.28f, 0.45f, 0.02f, 0.18f, 0.06f};
const Material::Shading kGlassy{0.02f, 0.03f, 0.08f, 0.55f, 0.30f, 0.15f, 0.30f, 0.25f, 0.05f, 0.45f};

int ChannelDiff(Rgba a, Rgba b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

class Painter : public OffscreenTest {
 protected:
  Rgba Of(const sdl::RgbaImage& img, int x, int y) const {
    const uint8_t* p = &img.px[(size_t(y) * size_t(img.w) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixels of `a` and `b` that differ by more than `tolerance` in a channel.
  int Differing(const sdl::RgbaImage& a, const sdl::RgbaImage& b, int tolerance) const {
    int n = 0;
    for (int y = 0; y < a.h; ++y)
      for (int x = 0; x < a.w; ++x) n += ChannelDiff(Of(a, x, y), Of(b, x, y)) > tolerance;
    return n;
  }
  // A tile; no mark when mark is null.
  MeshRenderer* Cube(glm::vec3 at, glm::vec4 colour, Material::Shading shading = {},
                     const char* mark = "marks/star") {
    auto* o = world.CreateObject("Cube");
    o->transform().SetPosition(at);
    auto m = Material::Make("m", Material::Look::Tile, colour, {0.2f, 0.1f, 0.f, 1.f},
                            mark ? SpriteRef{mark, ""} : SpriteRef{});
    m->shading = shading;
    return o->AddComponent<MeshRenderer>(m);
  }
};

}  // namespace

TEST_F(Painter, KeptCubePicturesLookLikeTheCubesDrawnPieceByPiece) {
  MakeCamera()->backgroundColor = {0.1f, 0.3f, 0.2f, 1.f};
  // Fractional places and a stretched cube, so the pictures are placed and
  // scaled. No marks: in a kept picture a mark is rasterised at its exact size,
  // sharper than the stepped raster drawn piece by piece.
  Cube({-1.3f, 2.2f, 0.f}, {0.9f, 0.2f, 0.1f, 1.f}, {}, nullptr);
  Cube({0.77f, 2.31f, 0.f}, {0.2f, 0.4f, 0.9f, 1.f}, kRough, nullptr);
  Cube({0.1f, -1.45f, 0.f}, {0.9f, 0.8f, 0.2f, 1.f}, kGlassy, nullptr)
      ->transform()
      .SetLocalScale({1.7f, 1.2f, 1.f});
  Draw();  // each cube seen once at its size: drawn piece by piece
  const int before = off->painter().stats().groupCopies;
  Draw();  // seen again: kept as pictures
  ASSERT_EQ(off->painter().stats().groupCopies - before, 3);
  sdl::RgbaImage kept = image;

  DrawList pieces = off->lastList();
  for (auto& it : pieces.items) it.groupKey.clear();
  off->DrawPrepared(pieces);
  ASSERT_TRUE(off->Read(image));
  // Three cubes of about 40 x 40 pixels: at most an edge row or column apart.
  EXPECT_LT(Differing(kept, image, 40), 3 * 2 * 45);
  EXPECT_LT(Differing(kept, image, 100), 3 * 45);

  // A cube that grows a little every frame (a tween) is never kept: no
  // picture made for a size that the next frame does not use.
  auto* grow = Cube({-1.f, -3.f, 0.f}, {0.3f, 0.8f, 0.3f, 1.f});
  const int renders = off->painter().stats().groupRenders;
  for (int i = 1; i <= 10; ++i) {
    grow->transform().SetLocalScale(glm::vec3(1.f + 0.05f * float(i), 1.f + 0.05f * float(i), 1.f));
    Draw();
  }
  EXPECT_EQ(off->painter().stats().groupRenders, renders);
}

TEST_F(Painter, FadingCubeFadesAsOnePiece) {
  MakeCamera()->backgroundColor = {0.f, 0.f, 1.f, 1.f};
  MeshRenderer* m = Cube({0.f, 0.f, 0.f}, {0.9f, 0.2f, 0.1f, 1.f});
  Draw();
  Draw();
  sdl::RgbaImage solid = image;
  m->material->color.a = 0.5f;
  const int before = off->painter().stats().groupCopies;
  Draw();
  ASSERT_EQ(off->painter().stats().groupCopies - before, 1);
  // Every pixel halfway between the solid cube and the blue behind it, outline
  // and mark included (drawn one over another at half opacity, they would not be).
  int wrong = 0;
  for (int y = 180; y < 220; ++y)
    for (int x = 80; x < 120; ++x) {
      Rgba s = Of(solid, x, y), h = At(x, y);
      Rgba want{(s.r + 0) / 2, (s.g + 0) / 2, (s.b + 255) / 2, 255};
      wrong += ChannelDiff(want, h) > 4;
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(Painter, UprightArtIsCopiedAtItsDrawnSizeTintedAndFlipped) {
  MakeCamera()->backgroundColor = {0.f, 0.f, 0.f, 1.f};
  auto* o = world.CreateObject("Hammer");
  auto* s = o->AddComponent<SpriteRenderer>(SpriteRef{"icons/hammer", {}}, glm::vec2(2.f));  // 80 x 80 pixels
  s->SetColor({1.f, 0.f, 0.f, 1.f});
  Draw();  // a size seen once: the stepped raster, scaled
  sdl::RgbaImage stepped = image;
  const auto first = off->painter().stats();
  Draw();  // the same size again: rasterised at exactly 80 x 80, then copied
  const auto second = off->painter().stats();
  EXPECT_EQ(second.exactCopies - first.exactCopies, 1);
  EXPECT_EQ(second.spriteRasters - first.spriteRasters, 1);
  sdl::RgbaImage exact = image;
  Draw();
  EXPECT_EQ(off->painter().stats().spriteRasters, second.spriteRasters);  // kept

  int lit = 0, tinted = 0;
  for (int y = 160; y < 240; ++y)
    for (int x = 60; x < 140; ++x) {
      Rgba c = Of(exact, x, y);
      if (c.r < 40) continue;
      ++lit;
      tinted += c.g <= 2 && c.b <= 2;
    }
  EXPECT_GT(lit, 400);
  EXPECT_EQ(tinted, lit);
  EXPECT_EQ(Count(0, 0, 200, 160, [](Rgba c) { return c.r > 0; }), 0);
  // The stepped raster and the exact one show the same picture.
  EXPECT_LT(Differing(stepped, exact, 96), lit / 10);

  // Flipped, the picture is the mirror image about the sprite's centre (x = 100).
  s->flipX = true;
  Draw();
  Draw();
  int mirrorWrong = 0;
  for (int y = 160; y < 240; ++y)
    for (int x = 60; x < 140; ++x) mirrorWrong += ChannelDiff(Of(exact, x, y), At(199 - x, y)) > 8;
  EXPECT_LT(mirrorWrong, 20);

  // Drawn twice as large (the window's scale changed), the art is rasterised
  // again for the new size: first stepped, then exact.
  s->flipX = false;
  Camera::main()->orthographicSize = 2.5f;
  const int rastersBefore = off->painter().stats().spriteRasters;
  Draw();
  Draw();
  EXPECT_EQ(off->painter().stats().spriteRasters - rastersBefore, 2);
  int litLarge = Count(20, 120, 180, 280, [](Rgba c) { return c.r >= 40; });
  EXPECT_NEAR(double(litLarge) / double(lit), 4.0, 0.4);
}

TEST_F(Painter, SoftwareTexturesAreFewAndUnusedOnesGo) {
  // With the software renderer every texture is the program's own heap: art
  // drawn at one size after another (a window resized, a zoom) keeps little
  // more than what the last frame drew, and what is no longer drawn goes.
  MakeCamera();
  auto* o = world.CreateObject("Hammer");
  o->AddComponent<SpriteRenderer>(SpriteRef{"icons/hammer", {}}, glm::vec2(2.f));  // 80 x 80 pixels at scale 1
  size_t most = 0;
  for (int k = 1; k <= 12; ++k) {
    o->transform().SetLocalScale(glm::vec3(float(k), float(k), 1.f));  // up to 960 x 960 pixels, 3.7 MB
    Draw();
    Draw();
    most = std::max(most, off->painter().stats().textureBytes);
  }
  EXPECT_LT(most, size_t(16) << 20);
  EXPECT_GT(off->painter().stats().frameTextureBytes, size_t(3) << 20);

  o->SetActive(false);
  for (int i = 0; i < 100; ++i) Draw();
  EXPECT_EQ(off->painter().stats().textureBytes, 0u);
  EXPECT_EQ(off->painter().stats().spriteCache, 0u);
}

TEST_F(Painter, CubeComingInAtTheWindowEdgeShowsItsMark) {
  MakeCamera()->backgroundColor = {0.f, 0.f, 0.f, 1.f};
  // 200 x 400 pixels show 5 x 10 units; y = -5 is the bottom edge. At first
  // only the cube's top edge shows, not its mark; kept like that, the picture
  // must still hold the mark when the cube comes up into view.
  auto* m = Cube({0.f, -5.4f, 0.f}, {0.2f, 0.3f, 0.9f, 1.f}, {}, "marks/diamond");
  m->material->markColor = {1.f, 1.f, 1.f, 1.f};
  Draw();
  Draw();
  m->transform().SetPosition({0.f, -4.f, 0.f});  // whole, centre at pixel row 360
  Draw();
  int kept = Count(80, 340, 120, 380, [](Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; });
  EXPECT_GT(kept, 40);
}

TEST_F(Painter, TranslucentRectangleBlendsAsSdlDoesAndStaysInItsViewport) {
  Camera* cam = MakeCamera();
  cam->rect = {0.25f, 0.25f, 0.5f, 0.5f};  // pixels 50..150 across, 100..300 down
  Cube({0.f, 0.f, 0.f}, {0.9f, 0.6f, 0.1f, 1.f});  // something shaded underneath
  auto* o = world.CreateObject("Veil");
  o->transform().SetPosition({0.f, 0.f, -1.f});
  auto* veil = o->AddComponent<MeshRenderer>(Material::Make("veil", Material::Look::Flat, {0.1f, 0.2f, 0.7f, 0.45f}));
  veil->size = {40.f, 40.f};  // far beyond the viewport
  Draw();
  Draw();
  sdl::RgbaImage direct = image;
  off->painter().SetSurface(nullptr);  // SDL's own blending
  Draw();
  int worst = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 200; ++x) worst = std::max(worst, ChannelDiff(Of(direct, x, y), At(x, y)));
  EXPECT_LE(worst, 2);  // SDL rounds its blend a little differently
  // Outside the viewport: the black of no camera.
  EXPECT_EQ(Count(0, 0, 200, 100, [](Rgba c) { return c.r || c.g || c.b; }), 0);
  EXPECT_EQ(Count(0, 300, 200, 400, [](Rgba c) { return c.r || c.g || c.b; }), 0);
  EXPECT_EQ(Count(0, 100, 50, 300, [](Rgba c) { return c.r || c.g || c.b; }), 0);
  EXPECT_EQ(Count(150, 100, 200, 300, [](Rgba c) { return c.r || c.g || c.b; }), 0);
}

TEST_F(Painter, TurnedArtIsRasterisedTurnedAndLandsWhereTheTrianglesWould) {
  MakeCamera()->backgroundColor = {0.f, 0.f, 0.f, 1.f};
  struct Case {
    const char* name;
    float degrees;
    bool flipX, flipY;
  };
  const Case cases[] = {
      {"turned", 30.f, false, false}, {"turned back", -75.f, false, false},
      {"turned and mirrored", 20.f, true, false}, {"upside down", 160.f, false, true},
  };
  auto* o = world.CreateObject("Hammer");
  o->transform().SetPosition({0.3f, 0.2f, 0.f});
  auto* s = o->AddComponent<SpriteRenderer>(SpriteRef{"icons/hammer", {}}, glm::vec2(2.5f, 2.f));
  s->SetColor({1.f, 0.9f, 0.2f, 1.f});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    o->transform().SetLocalEulerAngles({0.f, 0.f, k.degrees});
    s->flipX = k.flipX;
    s->flipY = k.flipY;
    const int copies = off->painter().stats().exactCopies;
    Draw();  // first sighting: mapped triangles
    sdl::RgbaImage mapped = image;
    Draw();  // again: cairo's turned picture, copied
    EXPECT_EQ(off->painter().stats().exactCopies - copies, 1);
    int lit = Count(0, 0, 200, 400, [](Rgba c) { return c.r > 60; });
    EXPECT_GT(lit, 1500);
    // The same shape in the same place: only edge pixels differ (smoothed one way, not the other).
    EXPECT_LT(Differing(mapped, image, 100), lit / 8);
  }
}

// SDL's software renderer reads outside the texture of a triangle more than
// about 1100 pixels across (sheared stripes over the window, or a crash): a
// large turned picture (the lucky wheel's disc on a big phone) must still land
// where it stands, and only there.
TEST_F(Painter, ALargeTurnedPictureDrawsInsideItsOwnSquare) {
  Open(1080, 1920);
  MakeCamera({0.f, 0.f, -10.f}, 6.f);  // 160 pixels a unit
  auto* o = world.CreateObject("Big");
  o->transform().SetLocalEulerAngles({0.f, 0.f, 30.f});
  const float side = 900.f;  // pixels: more than 1200 across once turned
  o->AddComponent<SpriteRenderer>(SpriteRef{"ui/panel", ""}, glm::vec2(side / 160.f));
  Draw();  // the first time at this size and turn: drawn as triangles
  const float reach = side * 0.7072f + 6.f;  // the turned square's corners from its centre
  int outside = 0, inside = 0;
  for (int y = 0; y < 1920; y += 4)
    for (int x = 0; x < 1080; x += 4) {
      const Rgba p = At(x, y);
      const bool background = p.r < 10 && p.g < 10 && p.b > 245;
      const float d = std::hypot(float(x) - 540.f, float(y) - 960.f);
      if (d > reach) outside += !background;
      if (d < 250.f) inside += background;
    }
  EXPECT_EQ(outside, 0) << "nothing drawn beyond the picture's corners";
  EXPECT_EQ(inside, 0) << "the picture covers its middle";
}

TEST_F(Painter, WhatALaterCameraClearsIsNotDrawn) {
  // A camera behind with a red hammer that only it sees, and one in front
  // that clears the whole window green.
  Camera* back = MakeCamera();
  back->depth = -1.f;
  back->backgroundColor = {0.f, 0.f, 0.f, 1.f};
  auto* h = world.CreateObject("Hammer");
  h->layer = 5;
  h->AddComponent<SpriteRenderer>(SpriteRef{"icons/hammer", {}}, glm::vec2(2.f))->SetColor({1.f, 0.f, 0.f, 1.f});
  auto* f = world.CreateObject("Front");
  f->transform().SetPosition({0.f, 0.f, -10.f});
  Camera* front = f->AddComponent<Camera>();
  front->orthographicSize = 5.f;
  front->backgroundColor = {0.f, 1.f, 0.f, 1.f};
  front->cullingMask = ~(1u << 5);
  auto red = [](Rgba c) { return c.r >= 40 && c.g < 40; };
  auto green = [](Rgba c) { return c.g == 255 && c.r == 0 && c.b == 0; };

  Draw();
  const int hidden = off->painter().stats().hiddenItems;
  Draw();
  EXPECT_EQ(off->painter().stats().hiddenItems - hidden, 2);  // the back camera's clear and its hammer
  EXPECT_EQ(Count(0, 0, 200, 400, green), 200 * 400);

  // In front, only the top half: the hammer (y 160 to 240) shows below its middle.
  front->rect = {0.f, 0.5f, 1.f, 0.5f};
  Draw();
  Draw();
  EXPECT_EQ(off->painter().stats().hiddenItems - hidden, 2);
  EXPECT_EQ(Count(0, 0, 200, 200, green), 200 * 200);
  EXPECT_GT(Count(60, 200, 140, 240, red), 200);
}
