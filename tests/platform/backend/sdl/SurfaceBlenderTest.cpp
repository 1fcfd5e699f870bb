// The blender draws into a surface what SDL's software renderer draws there:
// the same copies (tinted, faded, mirrored, scaled, clipped) and the same
// quads, on the byte orders of a memory picture and of a window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/backend/sdl/SdlOffscreen.hpp"
#include "platform/backend/sdl/SurfaceBlender.hpp"

using eng::sdl::Picture;
using eng::sdl::SurfaceBlender;

namespace {

constexpr int kW = 64, kH = 48;  // the picture
constexpr int kSW = 160, kSH = 120;  // the surface

// A picture with clear, opaque and half-seen parts in several colours.
std::vector<uint8_t> Art() {
  std::vector<uint8_t> px(size_t(kW) * kH * 4);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint8_t* p = &px[(size_t(y) * kW + size_t(x)) * 4];
      p[0] = uint8_t(x * 4);
      p[1] = uint8_t(255 - y * 5);
      p[2] = uint8_t((x * y) & 255);
      p[3] = x < 8 ? 0 : (x > 40 && y > 10 && y < 40) ? 255 : uint8_t((x * 7 + y * 3) % 250);
    }
  return px;
}

// A background that is not flat, alpha included.
void Paint(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
      row[x] = SDL_MapRGBA(s->format, uint8_t(x + y), uint8_t(200 - y), uint8_t(x * 3), uint8_t(128 + (x & 127)));
    }
}

// The largest difference of a channel between the two surfaces, and how many pixels differ by more than `tolerance`.
struct Diff {
  int worst = 0, over = 0;
};
// The largest difference of a channel between a pixel of a and one of b.
int Channels(SDL_Surface* a, int ax, int ay, SDL_Surface* b, int bx, int by) {
  auto at = [](SDL_Surface* s, int x, int y, Uint8* c) {
    Uint32 v = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch))[x];
    SDL_GetRGBA(v, s->format, &c[0], &c[1], &c[2], &c[3]);
  };
  Uint8 p[4], q[4];
  at(a, ax, ay, p);
  at(b, bx, by, q);
  int m = 0;
  for (int i = 0; i < 4; ++i) m = std::max(m, std::abs(int(p[i]) - int(q[i])));
  return m;
}

Diff Compare(SDL_Surface* a, SDL_Surface* b, int tolerance) {
  Diff d;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      const int m = Channels(a, x, y, b, x, y);
      d.worst = std::max(d.worst, m);
      d.over += m > tolerance;
    }
  return d;
}

class Blender : public ::testing::TestWithParam<Uint32> {
 protected:
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(eng::sdl::InitHeadlessSdl(&err)) << err;
    for (SDL_Surface** s : {&ours, &sdls}) {
      *s = SDL_CreateRGBSurfaceWithFormat(0, kSW, kSH, 32, GetParam());
      ASSERT_TRUE(*s);
      Paint(*s);
    }
    r = SDL_CreateSoftwareRenderer(sdls);
    ASSERT_TRUE(r);
    art = Art();
    tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kW, kH);
    SDL_UpdateTexture(tex, nullptr, art.data(), kW * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    blend = SurfaceBlender(ours);
    ASSERT_TRUE(blend.usable());
    pic = blend.Make(art.data(), kW, kH, kW * 4);
  }
  void TearDown() override {
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdls);
  }
  SDL_Surface *ours = nullptr, *sdls = nullptr;
  SDL_Renderer* r = nullptr;
  SDL_Texture* tex = nullptr;
  std::vector<uint8_t> art;
  SurfaceBlender blend;
  Picture pic;
};

}  // namespace

TEST_P(Blender, PictureKnowsItsOpaqueBox) {
  EXPECT_EQ(pic.opaque.x, 41);
  EXPECT_EQ(pic.opaque.y, 11);
  EXPECT_EQ(pic.opaque.w, kW - 41);
  EXPECT_EQ(pic.opaque.h, 29);
}

TEST_P(Blender, CopiesAsSdlBlendsThem) {
  struct Case {
    const char* what;
    SDL_Rect src, dst, clip;
    SDL_Color mod;
    bool flipX, flipY;
  };
  const SDL_Rect all{0, 0, kSW, kSH};
  const Case cases[] = {
      {"as it is", {0, 0, kW, kH}, {10, 7, kW, kH}, all, {255, 255, 255, 255}, false, false},
      {"faded", {0, 0, kW, kH}, {10, 7, kW, kH}, all, {255, 255, 255, 90}, false, false},
      {"tinted and faded", {0, 0, kW, kH}, {31, 50, kW, kH}, all, {200, 60, 255, 170}, false, false},
      {"a part", {12, 5, 30, 30}, {3, 3, 30, 30}, all, {255, 255, 255, 255}, false, false},
      {"mirrored both ways", {0, 0, kW, kH}, {40, 20, kW, kH}, all, {255, 255, 255, 200}, true, true},
      {"twice the size", {0, 0, kW, kH}, {5, 10, kW * 2, kH * 2}, all, {255, 255, 255, 255}, false, false},
      {"clipped, half off the surface", {0, 0, kW, kH}, {-20, 90, kW, kH}, {0, 0, 100, 110}, {255, 255, 255, 255},
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Paint(ours);
    Paint(sdls);
    blend.Copy(pic, c.src, c.dst, c.clip, c.mod, c.flipX, c.flipY);
    SDL_RenderSetClipRect(r, &c.clip);
    SDL_SetTextureColorMod(tex, c.mod.r, c.mod.g, c.mod.b);
    SDL_SetTextureAlphaMod(tex, c.mod.a);
    int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(r, tex, &c.src, &c.dst, 0.0, nullptr, SDL_RendererFlip(flip));
    SDL_RenderFlush(r);
    Diff d = Compare(ours, sdls, 3);
    EXPECT_LE(d.worst, 3) << d.over << " pixels differ";  // rounding only
  }
}

TEST_P(Blender, TurnedQuadCoversWhatTheTrianglesCover) {
  // The picture on a turned, stretched quad, as two textured triangles.
  const glm::vec2 o{30.f, 12.f}, ex{70.f, 30.f}, ey{-25.f, 55.f};
  const SDL_Color mod{255, 200, 120, 220};
  const SDL_Rect all{0, 0, kSW, kSH};
  blend.Quad(pic, o, ex, ey, all, mod);
  auto V = [&](glm::vec2 p, float u, float v) { return SDL_Vertex{{p.x, p.y}, mod, {u, v}}; };
  SDL_Vertex v[4] = {V(o, 0, 0), V(o + ex, 1, 0), V(o + ex + ey, 1, 1), V(o + ey, 0, 1)};
  int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderSetClipRect(r, &all);
  SDL_RenderGeometry(r, tex, v, 4, idx, 6);
  SDL_RenderFlush(r);
  // Edges and the nearest texel may fall a pixel apart: every pixel of ours
  // is one of SDL's at most a pixel away.
  const int area = int(std::abs(ex.x * ey.y - ex.y * ey.x));
  int unmatched = 0;
  for (int y = 1; y + 1 < kSH; ++y)
    for (int x = 1; x + 1 < kSW; ++x) {
      int best = 255;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) best = std::min(best, Channels(ours, x, y, sdls, x + dx, y + dy));
      unmatched += best > 6;
    }
  EXPECT_LT(unmatched, area / 12);  // the picture changes sharply: a texel apart is another colour
  // Against the untouched background: the quad drawn, nothing outside its corners' box.
  Paint(sdls);
  int inside = 0, outside = 0;
  for (int y = 0; y < kSH; ++y)
    for (int x = 0; x < kSW; ++x) {
      auto at = [&](SDL_Surface* s) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch))[x];
      };
      const bool box = x >= 4 && x <= 101 && y >= 11 && y <= 98;  // the corners' box, and a pixel
      (box ? inside : outside) += at(ours) != at(sdls);
    }
  EXPECT_GT(inside, area / 2);
  EXPECT_EQ(outside, 0);
}

TEST_P(Blender, TranslucentFillAsSdlFillsIt) {
  const SDL_Rect rect{-5, 20, 120, 70}, clip{0, 0, 150, 80};
  const SDL_Color c{250, 100, 30, 77};
  blend.Fill(rect, clip, c);
  SDL_RenderSetClipRect(r, &clip);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(r, &rect);
  SDL_RenderFlush(r);
  EXPECT_LE(Compare(ours, sdls, 2).worst, 2);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Blender, ::testing::Values(SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888),
                         [](const auto& info) { return info.param == SDL_PIXELFORMAT_RGBA32 ? "Memory" : "Window"; });
