#include <gtest/gtest.h>

#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

using namespace eng;

namespace {

// One frame's pointer state as game code sees it.
struct Seen {
  bool down, held, up;
  bool operator==(const Seen&) const = default;
};

struct InputScene : ::testing::Test {
  World world{1};
  Input& in = world.system<Input>();
  void SetUp() override {
    Debug::SetEcho(false);
    Screen::SetSize(1080, 1920);
  }
  void TearDown() override { Screen::SetSize(1080, 1920); }
  Seen StepAndLook() {
    world.Step();
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
  }
  int64_t next() const { return world.clock.frameCount + 1; }
};

}  // namespace

TEST_F(InputScene, InjectedPressLandsOnItsFrame) {
  const int64_t f = next() + 2;
  in.InjectPress({100.f, 200.f}, f);
  const Seen idle{false, false, false};
  EXPECT_EQ(StepAndLook(), idle);
  EXPECT_EQ(StepAndLook(), idle);
  EXPECT_EQ(StepAndLook(), (Seen{true, true, false}));
  EXPECT_EQ(world.clock.frameCount, f);
  EXPECT_EQ(Input::mousePosition(), glm::vec2(100.f, 200.f));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(StepAndLook(), (Seen{false, false, true}));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(StepAndLook(), idle);
  EXPECT_EQ(in.pendingInjections(), 0u);
}

// Events the back end feeds between two frames: a quick click still gives a
// press frame and a release frame; the order of events is kept.
TEST_F(InputScene, FedEventsBecomeFrameState) {
  in.PointerDown(10.f, 10.f);
  in.PointerUp(12.f, 10.f);
  in.PointerDown(50.f, 50.f);  // a second click before any frame
  EXPECT_EQ(StepAndLook(), (Seen{true, true, false}));
  EXPECT_EQ(StepAndLook(), (Seen{false, false, true}));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(12.f, 10.f));
  EXPECT_EQ(StepAndLook(), (Seen{true, true, false}));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(50.f, 50.f));
  in.PointerDown(50.f, 50.f);  // a repeated down while held changes nothing
  EXPECT_EQ(StepAndLook(), (Seen{false, true, false}));
  in.ReleaseAll();  // focus lost
  EXPECT_EQ(StepAndLook(), (Seen{false, false, true}));
}

// "Mouse X" / "Mouse Y" are the frame's movement in reference pixels times
// the axis scale, so a drag across the screen is worth the same on any width.
TEST_F(InputScene, DragMovementAndAxes) {
  struct Case {
    int w, h;
    glm::vec2 step;  // pixels per frame
    float axisX, axisY;
  };
  const Case cases[] = {
      {1080, 1920, {10.f, -20.f}, 1.f, -2.f},
      {540, 960, {10.f, -20.f}, 2.f, -4.f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.w));
    Screen::SetSize(k.w, k.h);
    const int64_t f = next();
    in.InjectDrag({100.f, 500.f}, glm::vec2(100.f, 500.f) + k.step * 3.f, f, 3);
    world.Step();
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(0.f));  // landing is not movement
    for (int i = 0; i < 3; ++i) {
      world.Step();
      EXPECT_EQ(Input::mouseDelta(), k.step);
      EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), k.axisX);
      EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), k.axisY);
    }
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    world.Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f);
  }
}

TEST_F(InputScene, KeysPressHoldAndRelease) {
  in.InjectKeyPress(Key::F11, next());
  world.Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::F11));
  EXPECT_TRUE(Input::GetKey(Key::F11));
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  world.Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::F11));
  EXPECT_FALSE(Input::GetKey(Key::F11));

  in.KeyDown(Key::Left);
  in.KeyDown(Key::Left);  // auto-repeat from the window system
  in.KeyDown(Key::Space);
  world.Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::Left));
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  world.Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::Left));
  EXPECT_TRUE(Input::GetKey(Key::Left));
  in.KeyUp(Key::Left);
  world.Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::Left));
  EXPECT_FALSE(Input::GetKeyDown(Key::None));
}

TEST(KeyNames, RoundTripAndUnknown) {
  for (size_t i = 1; i < size_t(Key::Count); ++i) EXPECT_EQ(KeyFromName(KeyName(Key(i))), Key(i));
  EXPECT_EQ(KeyFromName("escape"), Key::Escape);
  EXPECT_EQ(KeyFromName("f12"), Key::F12);
  EXPECT_EQ(KeyFromName("NoSuchKey"), Key::None);
  EXPECT_EQ(KeyName(Key::Count), "None");
}

TEST(ScreenSize, ClampsAndCountsChanges) {
  const uint32_t v = Screen::version();
  Screen::SetSize(0, -5);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  Screen::SetSize(1, 1);
  EXPECT_EQ(Screen::version(), v + 1);
  Screen::SetSize(540, 960);
  EXPECT_EQ(Screen::FromTopLeft({10.f, 0.f}), glm::vec2(10.f, 960.f));
  Screen::SetSize(1080, 1920);
}

// The play area: the whole window up to the 9 : 16 shape, beyond it a 9 : 16
// area at full height in the middle; points go between window and play area.
TEST(ScreenSize, APlayAreaOfThePortraitShapeInTheMiddleOfAWideWindow) {
  struct Case {
    int w, h;
    glm::ivec4 area;  // x from the left, y from the top, width, height
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},       {1080, 2340, {0, 0, 1080, 2340}}, {1280, 720, {437, 0, 405, 720}},
      {1920, 1080, {656, 0, 608, 1080}},  {800, 800, {175, 0, 450, 800}},   {541, 960, {0, 0, 541, 960}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
    EXPECT_EQ(Screen::PlayAreaIn({k.w, k.h}), k.area);
    Screen::SetSize(k.w, k.h);
    EXPECT_EQ(Screen::width(), k.area.z);
    EXPECT_EQ(Screen::height(), k.area.w);
    EXPECT_EQ(Screen::windowSize(), glm::ivec2(k.w, k.h));
    // The play area's top-left window pixel is its point (0, height); its right edge is x = width.
    EXPECT_EQ(Screen::FromTopLeft({float(k.area.x), 0.f}), glm::vec2(0.f, float(k.area.w)));
    EXPECT_EQ(Screen::FromTopLeft({float(k.area.x + k.area.z), float(k.h)}), glm::vec2(float(k.area.z), 0.f));
    const glm::vec2 p{123.f, 45.f};
    EXPECT_EQ(Screen::FromTopLeft(Screen::ToTopLeft(p)), p);
    EXPECT_EQ(Screen::InPlayArea(Screen::FromTopLeft({0.f, 10.f})), k.area.x == 0);
  }
  Screen::SetSize(1080, 1920);
}
