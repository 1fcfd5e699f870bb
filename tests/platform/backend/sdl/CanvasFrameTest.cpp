// The canvas drawn offscreen: filled images cover the part of their
// rectangle that their fill says, Chinese text comes out as real glyphs, and a
// tap at a window pixel reaches the button drawn there, not the world behind.
#include <algorithm>
#include <cmath>

#include "OffscreenFixture.hpp"
#include "platform/backend/headless/TapScript.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

using namespace eng;
using testing_render::OffscreenTest;
using testing_render::Rgba;

namespace {

bool Lit(Rgba c) { return c.r > 128 || c.g > 128 || c.b > 128; }
bool IsWhite(Rgba c) { return c.r > 240 && c.g > 240 && c.b > 240; }
bool IsRed(Rgba c) { return c.r > 150 && c.g < 90 && c.b < 90; }

// 540 x 960 pixels: the canvas (1080 x 1920) at half scale, so a canvas
// point (x, y) from the centre is window pixel (270 + x / 2, 480 - y / 2).
class CanvasFrame : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    Open(540, 960);
    canvas = CreateCanvasObject(world, "Canvas");
  }
  RectTransform& Element(const char* name, glm::vec2 pos, glm::vec2 size) {
    GameObject* o = CreateUIObject(world, name, &canvas->transform());
    auto& rt = o->transformAs<RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return rt;
  }
  // Draws twice, as the window does from one frame to the next, so that art
  // drawn at the same size both times is copied from its exact-size raster.
  void DrawSettled() {
    off->DrawWorld(world);
    Draw();
  }
  GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(CanvasFrame, FilledImageAtHalfCoversThatHalfOfItsRectangle) {
  // A 400 x 400 element at the centre: window pixels 170..370 across, 380..580 down.
  struct Case {
    const char* name;
    Image::FillMethod method;
    int origin;
    // The half that shows, in pixels: x0, y0, x1, y1.
    int x0, y0, x1, y1;
  };
  using M = Image::FillMethod;
  const Case cases[] = {
      {"horizontal from the left", M::Horizontal, Image::Left, 170, 380, 270, 580},
      {"horizontal from the right", M::Horizontal, Image::Right, 270, 380, 370, 580},
      {"vertical from the bottom", M::Vertical, Image::Bottom, 170, 480, 370, 580},
      {"vertical from the top", M::Vertical, Image::Top, 170, 380, 370, 480},
      {"radial from the top, clockwise", M::Radial360, Image::RadialTop, 270, 380, 370, 580},
      {"radial from the bottom, clockwise", M::Radial360, Image::RadialBottom, 170, 380, 270, 580},
  };
  auto* img = Element("Fill", {0.f, 0.f}, {400.f, 400.f}).gameObject().AddComponent<Image>();
  img->type = Image::Type::Filled;
  img->SetFillAmount(0.5f);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    img->fillMethod = k.method;
    img->fillOrigin = k.origin;
    Draw();
    const int half = (k.x1 - k.x0) * (k.y1 - k.y0);
    int shown = Count(k.x0, k.y0, k.x1, k.y1, IsWhite);
    int all = Count(170, 380, 370, 580, IsWhite);
    // A pixel's row or column of slack along the cut.
    EXPECT_GE(shown, half - 200);
    EXPECT_LE(all - shown, 200);
    EXPECT_EQ(Count(0, 0, 540, 960, Lit), all);  // nothing beyond the rectangle
  }
}

TEST_F(CanvasFrame, FilledPictureShowsTheSameHalfOfTheSamePicture) {
  auto* img = Element("Bar", {0.f, 0.f}, {600.f, 120.f}).gameObject().AddComponent<Image>();
  img->sprite = SpriteRef{"ui/bar_fill", {}};
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Horizontal;
  DrawSettled();
  sdl::RgbaImage whole = image;
  // Window pixels 120..420 across, 450..510 down; each half is 150 wide.
  for (int origin : {int(Image::Left), int(Image::Right)}) {
    SCOPED_TRACE(origin == Image::Left ? "from the left" : "from the right");
    img->fillOrigin = origin;
    img->SetFillAmount(0.5f);
    DrawSettled();
    const int x0 = origin == Image::Left ? 120 : 272, x1 = x0 + 148;
    int differ = 0, lit = 0;
    for (int y = 450; y < 510; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* a = &whole.px[(size_t(y) * 540 + size_t(x)) * 4];
        Rgba b = At(x, y);
        lit += Lit(b);
        differ += std::abs(a[0] - b.r) + std::abs(a[1] - b.g) + std::abs(a[2] - b.b) > 24;
      }
    EXPECT_GT(lit, 148 * 60 / 2);
    EXPECT_LT(differ, 148 * 60 / 50);
    const int ox0 = origin == Image::Left ? 272 : 0, ox1 = origin == Image::Left ? 540 : 268;
    EXPECT_EQ(Count(ox0, 440, ox1, 520, Lit), 0);
  }
}

TEST_F(CanvasFrame, ChineseTextComesOutAsFourDifferentGlyphs) {
  auto& rt = Element("Label", {0.f, 0.f}, {1000.f, 300.f});
  auto* t = rt.gameObject().AddComponent<Text>();
  t->text = "连击伤害";
  t->fontSize = 120;  // 60 pixels
  t->SetColor({1.f, 1.f, 1.f, 1.f});
  Draw();
  int width = testing_render::Graphics().fonts().LineWidth(t->text, 60, false);
  ASSERT_GT(width, 4 * 40);  // four wide glyphs, not four narrow boxes of a missing font
  const int x0 = 270 - width / 2, cell = width / 4;
  std::vector<std::vector<bool>> ink(4);
  for (int g = 0; g < 4; ++g) {
    SCOPED_TRACE(g);
    int n = 0;
    for (int y = 420; y < 540; ++y)
      for (int x = x0 + g * cell; x < x0 + (g + 1) * cell; ++x) {
        bool on = Lit(At(x, y));
        ink[size_t(g)].push_back(on);
        n += on;
      }
    EXPECT_GT(n, cell * 60 / 10);  // strokes, not an empty cell
  }
  // A missing glyph is drawn as the same box every time; these differ.
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) {
      int diff = 0;
      for (size_t i = 0; i < ink[0].size(); ++i) diff += ink[size_t(a)][i] != ink[size_t(b)][i];
      EXPECT_GT(diff, int(ink[0].size()) / 20) << a << " vs " << b;
    }
  EXPECT_EQ(Count(0, 0, 540, 380, Lit), 0);
}

namespace {
// Stands in for the board, which reads the pointer in Update.
struct WorldTaps : Component {
  int downs = 0;
  void Update() override { downs += Input::GetMouseButtonDown(0); }
};
}  // namespace

TEST_F(CanvasFrame, TapReachesTheButtonDrawnThereNotTheWorldBehind) {
  // The camera shows 5.4 x 9.6 units: 100 pixels a unit, (0, 0) at the centre.
  MakeCamera({0.f, 0.f, -10.f}, 4.8f)->backgroundColor = {0.f, 0.f, 0.f, 1.f};
  auto* cube = world.CreateObject("Cube");
  auto* mesh = cube->AddComponent<MeshRenderer>(Material::Make("red", Material::Look::Flat, {0.9f, 0.1f, 0.1f, 1.f}));
  mesh->size = {2.f, 2.f};  // pixels 170..370 across, 380..580 down
  auto* probe = cube->AddComponent<WorldTaps>();
  // A white button over the cube's left half: canvas x -200..0, y -200..200.
  auto& rt = Element("Button", {-100.f, 0.f}, {200.f, 400.f});
  rt.gameObject().AddComponent<Image>();
  int clicks = 0;
  rt.gameObject().AddComponent<Button>()->AddListener([&clicks] { ++clicks; });
  Draw();
  const glm::vec2 onButton{220.f, 480.f}, onCube{330.f, 480.f}, beside{100.f, 100.f};
  ASSERT_TRUE(IsWhite(At(int(onButton.x), int(onButton.y))));
  ASSERT_TRUE(IsRed(At(int(onCube.x), int(onCube.y))));

  auto tap = [&](glm::vec2 p) {
    ScheduleTaps(world, {ScriptedTap{p, 1}});
    world.StepFrames(3);
  };
  tap(onButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(probe->downs, 0);
  tap(onCube);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(probe->downs, 1);
  tap(beside);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(probe->downs, 2);
}

TEST_F(CanvasFrame, TextSitsWhereItsAlignmentSaysBreaksAtNewLinesAndWraps) {
  // An 800 x 400 box: window pixels 70..470 across, 380..580 down.
  auto& rt = Element("Label", {0.f, 0.f}, {800.f, 400.f});
  auto* t = rt.gameObject().AddComponent<Text>();
  t->text = "连击\n伤害";
  t->fontSize = 80;  // 40 pixels
  t->SetColor({1.f, 1.f, 1.f, 1.f});
  struct Box {
    int x0 = 9999, y0 = 9999, x1 = -1, y1 = -1;
  };
  auto ink = [&] {
    Box b;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x)
        if (Lit(At(x, y))) b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
    return b;
  };
  struct Case {
    TextAnchor anchor;
    int h, v;  // 0 start, 1 middle, 2 end of the box
  };
  for (Case k : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 1, 1},
                 Case{TextAnchor::LowerRight, 2, 2}, Case{TextAnchor::UpperRight, 2, 0}}) {
    SCOPED_TRACE(int(k.anchor));
    t->alignment = k.anchor;
    Draw();
    Box b = ink();
    ASSERT_GE(b.x1, 0);
    // Two glyphs wide, two lines tall; the font's own margins are a few pixels.
    EXPECT_NEAR(b.x1 - b.x0, 80, 8);
    EXPECT_NEAR(b.y1 - b.y0, 80, 14);
    const int left[] = {70, 270 - 40, 470 - 80}, top[] = {380, 480 - 40, 580 - 80};
    EXPECT_NEAR(b.x0, left[k.h], 8);
    EXPECT_NEAR(b.y0, top[k.v], 14);
    // A blank band between the two lines.
    bool gap = false;
    for (int y = b.y0 + 20; y < b.y1 - 20 && !gap; ++y)
      gap = Count(b.x0, y, b.x1 + 1, y + 1, Lit) == 0;
    EXPECT_TRUE(gap);
  }
  // Too long for a 200-unit (100 pixel) box: Chinese breaks between any two characters.
  rt.SetSizeDelta({200.f, 400.f});
  t->alignment = TextAnchor::UpperLeft;
  t->text = "连击伤害连击伤害";
  Draw();
  Box b = ink();
  EXPECT_LE(b.x1, 270 + 50);
  EXPECT_GE(b.x0, 270 - 50);
  EXPECT_GT(b.y1 - b.y0, 3 * 40);  // four lines of two
}

TEST(Fonts, SizesUsedLeastRecentlyCloseFirst) {
  sdl::SdlFonts& fonts = testing_render::Graphics().fonts();
  TTF_Font* kept = fonts.At(30);
  for (int px = 60; px < 100; ++px) ASSERT_NE(fonts.At(px), nullptr);
  EXPECT_EQ(fonts.At(30), kept);  // asked for again: now among the newest
  fonts.Trim(24);
  EXPECT_EQ(fonts.openSizes(), 24u);
  EXPECT_EQ(fonts.At(30), kept);  // still open, not opened again
  EXPECT_EQ(fonts.openSizes(), 24u);
  EXPECT_GT(fonts.LineWidth("连击", 99, false), 0);
}

TEST_F(CanvasFrame, TextIsRenderedOncePerContentSizeAndColour) {
  auto* t = Element("Label", {0.f, 0.f}, {800.f, 200.f}).gameObject().AddComponent<Text>();
  t->text = "伤害 120";
  t->fontSize = 80;
  t->SetColor({1.f, 0.8f, 0.2f, 1.f});
  auto renders = [&] { return off->painter().stats().textRenders; };
  Draw();
  const int first = renders();
  Draw();
  EXPECT_EQ(renders(), first);
  t->SetColor({1.f, 0.8f, 0.2f, 0.4f});  // fading: the same glyphs, drawn fainter
  Draw();
  EXPECT_EQ(renders(), first);
  int lit = Count(70, 430, 470, 530, [](Rgba c) { return c.r > 80; });
  EXPECT_GT(lit, 200);
  EXPECT_EQ(Count(70, 430, 470, 530, [](Rgba c) { return c.r > 120; }), 0);  // at most 0.4 of 255
  t->SetColor({0.2f, 0.4f, 1.f, 1.f});  // another colour: rendered again, in that colour
  Draw();
  EXPECT_EQ(renders(), first + 1);
  EXPECT_GT(Count(70, 430, 470, 530, [](Rgba c) { return c.b > 200 && c.r < 80; }), 200);
  t->fontSize = 60;  // another size
  Draw();
  EXPECT_EQ(renders(), first + 2);
}
