#include "UiTestKit.hpp"
#include "platform/render/Art.hpp"
#include "platform/ui/Text.hpp"

#include <cmath>

using namespace eng;
using uitest::CanvasScene;
using uitest::Near;

// The canvas keeps the reference width: the scale follows the screen width
// and the height in canvas units follows the screen's shape.
TEST_F(CanvasScene, ScaleFactorKeepsTheReferenceWidth) {
  struct Case {
    int w, h;
    float scale;
    glm::vec2 size;
  };
  const Case cases[] = {
      {1080, 1920, 1.f, {1080.f, 1920.f}},
      {540, 960, 0.5f, {1080.f, 1920.f}},
      {1080, 2340, 1.f, {1080.f, 2340.f}},
      {720, 1600, 720.f / 1080.f, {1080.f, 2400.f}},
  };
  auto& c = *canvas->GetComponent<Canvas>();
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
    Screen::SetSize(k.w, k.h);
    EXPECT_FLOAT_EQ(c.scaleFactor(), k.scale);
    EXPECT_TRUE(Near(c.size(), k.size));
    // The canvas covers the screen exactly.
    UIRect r = c.rectTransform().ScreenRect();
    EXPECT_TRUE(Near(r.min, {0.f, 0.f}));
    EXPECT_TRUE(Near(r.size, {float(k.w), float(k.h)}));
    EXPECT_TRUE(Near(c.CanvasToScreen({0.f, 0.f}), {k.w / 2.f, k.h / 2.f}));
    EXPECT_TRUE(Near(c.ScreenToCanvas({0.f, 0.f}), -k.size / 2.f));
  }
}

// A bar pinned to the top edge stays 100 units below it on every screen,
// including after the window changes shape.
TEST_F(CanvasScene, TopAnchoredElementFollowsTheTopEdge) {
  auto& bar = Element("bar", {0.f, -100.f}, {200.f, 50.f});
  bar.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
  bar.SetPivot({0.5f, 1.f});
  bar.SetAnchoredPosition({0.f, -100.f});

  struct Case {
    int w, h;
    glm::vec2 min, size;
  };
  const Case cases[] = {
      {1080, 1920, {440.f, 1920.f - 150.f}, {200.f, 50.f}},
      {540, 960, {220.f, 960.f - 75.f}, {100.f, 25.f}},
      {1080, 2340, {440.f, 2340.f - 150.f}, {200.f, 50.f}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
    Screen::SetSize(k.w, k.h);
    UIRect r = bar.ScreenRect();
    EXPECT_TRUE(Near(r.min, k.min));
    EXPECT_TRUE(Near(r.size, k.size));
    EXPECT_TRUE(Near(bar.anchoredPosition(), {0.f, -100.f}));
  }
}

// Stretching anchors: the element grows with the canvas, keeping its margins.
TEST_F(CanvasScene, StretchedElementKeepsItsMargins) {
  auto& full = Element("full", {0.f, 0.f}, {10.f, 10.f});
  full.StretchToParent({10.f, 20.f}, {-30.f, -40.f});
  EXPECT_TRUE(Near(full.offsetMin(), {10.f, 20.f}));
  EXPECT_TRUE(Near(full.offsetMax(), {-30.f, -40.f}));
  EXPECT_TRUE(Near(full.size(), {1080.f - 40.f, 1920.f - 60.f}));

  Screen::SetSize(1080, 2340);
  EXPECT_TRUE(Near(full.size(), {1040.f, 2340.f - 60.f}));
  UIRect r = full.ScreenRect();
  EXPECT_TRUE(Near(r.min, {10.f, 20.f}));
  EXPECT_TRUE(Near(r.max(), {1050.f, 2300.f}));

  // A child pinned to its parent's lower-left corner.
  auto& corner = Element("corner", {0.f, 0.f}, {50.f, 50.f}, &full);
  corner.SetAnchors({0.f, 0.f}, {0.f, 0.f});
  corner.SetPivot({0.f, 0.f});
  corner.SetAnchoredPosition({5.f, 5.f});
  EXPECT_TRUE(Near(corner.ScreenRect().min, {15.f, 25.f}));
}

// The offsets move one corner and leave the other where it was.
TEST_F(CanvasScene, OffsetsMoveOneCorner) {
  auto& e = Element("e", {0.f, 0.f}, {100.f, 100.f});
  EXPECT_TRUE(Near(e.offsetMin(), {-50.f, -50.f}));
  EXPECT_TRUE(Near(e.offsetMax(), {50.f, 50.f}));
  e.SetOffsetMax({60.f, 50.f});
  EXPECT_TRUE(Near(e.sizeDelta(), {110.f, 100.f}));
  EXPECT_TRUE(Near(e.anchoredPosition(), {5.f, 0.f}));
  EXPECT_TRUE(Near(e.offsetMin(), {-50.f, -50.f}));
  e.SetOffsetMin({-50.f, -70.f});
  EXPECT_TRUE(Near(e.sizeDelta(), {110.f, 120.f}));
  EXPECT_TRUE(Near(e.offsetMax(), {60.f, 50.f}));
  EXPECT_TRUE(Near(e.ScreenRect().min, Px({-50.f, -70.f})));
}

// The pivot is the point placed, turned and scaled about.
TEST_F(CanvasScene, PivotRotationAndScalePlaceTheCorners) {
  auto& e = Element("e", {0.f, 0.f}, {100.f, 50.f});
  e.SetPivot({0.f, 0.f});
  e.SetAnchoredPosition({0.f, 0.f});
  EXPECT_TRUE(Near(e.ScreenRect().min, Px({0.f, 0.f})));
  EXPECT_TRUE(Near(e.rect().min, {0.f, 0.f}));

  e.SetLocalEulerAngles({0.f, 0.f, 90.f});
  UICorners c = e.ScreenCorners();
  // Lower-left stays at the pivot; lower-right swings up; upper-left swings left.
  EXPECT_TRUE(Near(c[0], Px({0.f, 0.f})));
  EXPECT_TRUE(Near(c[3], Px({0.f, 100.f})));
  EXPECT_TRUE(Near(c[1], Px({-50.f, 0.f})));

  e.SetLocalEulerAngles({0.f, 0.f, 0.f});
  e.SetLocalScale({2.f, 3.f, 1.f});
  UIRect r = e.ScreenRect();
  EXPECT_TRUE(Near(r.min, Px({0.f, 0.f})));
  EXPECT_TRUE(Near(r.size, {200.f, 150.f}));
  // Canvas units at half size: the same numbers, half the pixels.
  Screen::SetSize(540, 960);
  EXPECT_TRUE(Near(e.CanvasRect().size, {200.f, 150.f}));
  EXPECT_TRUE(Near(e.ScreenRect().size, {100.f, 75.f}));
}

// Writing the local position (as position tweens do) moves the anchored
// position with it; re-parenting keeps either the screen place or the
// anchored position, as asked.
TEST_F(CanvasScene, LocalPositionAndReparenting) {
  auto& a = Element("a", {-200.f, 0.f}, {300.f, 300.f});
  auto& b = Element("b", {200.f, 400.f}, {100.f, 100.f});
  auto& child = Element("child", {10.f, 20.f}, {10.f, 10.f}, &a);

  child.SetLocalPosition({30.f, 40.f, 0.f});
  EXPECT_TRUE(Near(child.anchoredPosition(), {30.f, 40.f}));
  child.SetAnchors({0.f, 0.f}, {0.f, 0.f});  // anchored position kept: the element moves
  EXPECT_TRUE(Near(child.anchoredPosition(), {30.f, 40.f}));
  EXPECT_TRUE(Near(glm::vec2(child.localPosition()), {-120.f, -110.f}));

  const glm::vec2 before = child.ScreenRect().min;
  child.SetParent(&b, true);
  EXPECT_TRUE(Near(child.ScreenRect().min, before));

  child.SetParent(&a, false);
  const glm::vec2 kept = child.anchoredPosition();
  child.SetParent(&b, false);
  EXPECT_TRUE(Near(child.anchoredPosition(), kept));
  EXPECT_TRUE(Near(child.ScreenRect().min, Px({200.f - 50.f, 400.f - 50.f}) + kept - glm::vec2(5.f)));

  // A world position written directly lands where it was put.
  child.SetPosition({100.f, 100.f, 0.f});
  EXPECT_TRUE(Near(child.ScreenRect().center(), {100.f, 100.f}));
}

TEST_F(CanvasScene, CanvasWithoutRectTransformIsReported) {
  GameObject* bad = world.CreateObject("PlainCanvas");
  bad->AddComponent<Canvas>();
  auto log = Debug::Take();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("PlainCanvas"), std::string::npos);
  EXPECT_NE(log.back().find("RectTransform"), std::string::npos);
  std::vector<Graphic*> drawn;
  Canvas::CollectAllGraphics(world, drawn);  // the broken canvas is not drawn
  EXPECT_TRUE(drawn.empty());
}

TEST_F(CanvasScene, NativeSizeComesFromTheArt) {
  Art::SetNativeSize(Art::FileOf({"icons/coin_test", ""}), {64.f, 48.f});
  Image* img = Panel("Coin", {0.f, 0.f}, {10.f, 10.f});
  img->sprite = {"icons/coin_test", ""};
  img->SetNativeSize();
  EXPECT_TRUE(Near(img->rectTransform()->size(), {64.f, 48.f}));

  Debug::Take();
  img->sprite = {"icons/never_read", ""};
  img->SetNativeSize();
  EXPECT_TRUE(Near(img->rectTransform()->size(), {64.f, 48.f}));
  auto log = Debug::Take();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("icons/never_read"), std::string::npos);
  Art::Clear();
}

// The part of the picture a filled image shows, for each method and origin.
TEST_F(CanvasScene, FillShowsThePartFromItsOrigin) {
  struct Case {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    UIRect shown;
    float start, sweep;
  };
  using M = Image::FillMethod;
  const Case cases[] = {
      {"horizontal from the left", M::Horizontal, Image::Left, true, {{0.f, 0.f}, {0.25f, 1.f}}, 0, 0},
      {"horizontal from the right", M::Horizontal, Image::Right, true, {{0.75f, 0.f}, {0.25f, 1.f}}, 0, 0},
      {"vertical from the bottom", M::Vertical, Image::Bottom, true, {{0.f, 0.f}, {1.f, 0.25f}}, 0, 0},
      {"vertical from the top", M::Vertical, Image::Top, true, {{0.f, 0.75f}, {1.f, 0.25f}}, 0, 0},
      {"radial from the top, clockwise", M::Radial360, Image::RadialTop, true, {{0.f, 0.f}, {1.f, 1.f}}, 90, -90},
      {"radial from the bottom, counter-clockwise", M::Radial360, Image::RadialBottom, false,
       {{0.f, 0.f}, {1.f, 1.f}}, 270, 90},
  };
  Image* img = Panel("Counter", {0.f, 0.f}, {100.f, 100.f});
  img->type = Image::Type::Filled;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    img->fillMethod = k.method;
    img->fillOrigin = k.origin;
    img->fillClockwise = k.clockwise;
    img->SetFillAmount(0.25f);
    UIRect r = img->FillRect();
    EXPECT_TRUE(Near(r.min, k.shown.min));
    EXPECT_TRUE(Near(r.size, k.shown.size));
    if (k.method == M::Radial360) {
      EXPECT_FLOAT_EQ(img->RadialStartDegrees(), k.start);
      EXPECT_FLOAT_EQ(img->RadialSweepDegrees(), k.sweep);
    }
  }
  img->SetFillAmount(1.7f);
  EXPECT_EQ(img->fillAmount(), 1.f);
  img->SetFillAmount(std::nanf(""));
  EXPECT_EQ(img->fillAmount(), 0.f);
}

TEST_F(CanvasScene, TextBreaksLinesAndAligns) {
  auto* t = Element("Label", {0.f, 0.f}, {300.f, 100.f}).gameObject().AddComponent<Text>();
  t->text = "苏醒中\n\n释放";
  EXPECT_EQ(t->Lines(), (std::vector<std::string>{"苏醒中", "", "释放"}));
  t->alignment = TextAnchor::LowerRight;
  EXPECT_EQ(t->horizontalAlign(), 1.f);
  EXPECT_EQ(t->verticalAlign(), 0.f);
  t->alignment = TextAnchor::UpperLeft;
  EXPECT_EQ(t->horizontalAlign(), 0.f);
  EXPECT_EQ(t->verticalAlign(), 1.f);
  EXPECT_FALSE(t->raycastTarget);  // labels let taps through
}
