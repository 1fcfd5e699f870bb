/*
 * Checks the camera components against worked numbers: the zoom for a screen shape, the follow of
 * the character, dragging and scrolling the map, the turning of a preview and the screen shake.
 * Each world is built by hand, its components are wired through their fields, and frames are then
 * stepped with input or events placed between them. The screen size and TouchScreen::mapWindowOpen
 * are static and outlive a world, so a test that changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"
#include "player/ButtonDownNew.hpp"
#include "core/MainParameter.hpp"
#include "player/CameraFollor.hpp"
#include "player/ScreenShake.hpp"
#include "player/TouchScreen.hpp"

namespace {
// Sets a screen size for one scope. The destructor puts back 1080 x 1920, not the size found
// before, and also runs when a failed ASSERT leaves the test early.
struct ScreenGuard {
  ScreenGuard(int w, int h) { eng::Screen::SetSize(w, h); }
  ~ScreenGuard() { eng::Screen::SetSize(1080, 1920); }
};
}  // namespace

TEST(CameraBase, ZoomKeepsTheReferenceWidth) {
  // The size is half the visible height, so half the width is size x width / height. On the
  // reference screen that is 10 x 1080 / 1920 = 5.625, and 12.1875 x 1080 / 2340 gives the same
  // 5.625.
  EXPECT_FLOAT_EQ(CameraBase::FitSize(10.f, 1080.f, 2340.f), 12.1875f);
  EXPECT_FLOAT_EQ(CameraBase::FitSize(10.f, 1080.f, 1920.f), 10.f);
}

TEST(CameraFollor, FollowsTheCharacterDownAndKeepsTheBossCameraAtItsZoom) {
  ScreenGuard screen(1080, 2340);
  eng::World w;
  eng::GameObject* pl = w.CreateObject("Player");
  pl->transform().SetPosition({0.f, 10.f, 0.f});
  w.BeginBuild();
  eng::GameObject* co = w.CreateObject("Main Camera");
  co->tag = "MainCamera";
  co->transform().SetPosition({0.f, 16.f, -16.f});
  auto* cam = co->AddComponent<eng::Camera>();
  cam->orthographicSize = 10.f;
  auto* boss = w.CreateObject("Boss Camera")->AddComponent<eng::Camera>();
  boss->depth = 1;
  auto* follow = co->AddComponent<CameraFollor>();
  follow->transPlayer = &pl->transform();
  follow->cameraMonster = boss;
  w.EndBuild();
  w.Step();
  EXPECT_FLOAT_EQ(cam->orthographicSize, 12.1875f);
  EXPECT_FLOAT_EQ(boss->orthographicSize, 12.1875f);

  // x moves too, so that the later check of x = 0 shows the camera follows in height only.
  pl->transform().SetPosition({1.f, 0.f, 0.f});
  w.Step();
  // One frame closes 10 / 60 of the gap to 6 above the character.
  EXPECT_NEAR(follow->cameraY, 16.f + (6.f - 16.f) * (10.f / 60.f), 1e-4);
  w.StepSeconds(5.0);
  EXPECT_NEAR(co->transform().position().y, 6.f, 1e-3);
  EXPECT_EQ(co->transform().position().x, 0.f);
  EXPECT_EQ(co->transform().position().z, -16.f);

  follow->speed = 60.f;  // speed x frame time of 1 or more: the whole way in one frame
  // The goal is 6 above the character: -20 + 6 = -14.
  pl->transform().SetPosition({0.f, -20.f, 0.f});
  w.Step();
  EXPECT_FLOAT_EQ(follow->cameraY, -14.f);
  follow->speed = 600.f;  // t is limited to 1: no overshoot
  pl->transform().SetPosition({0.f, -30.f, 0.f});
  w.Step();
  // Without the limit t would be 600 / 60 = 10, and the camera would land at -14 + 10 x (-24 + 14)
  // = -114.
  EXPECT_FLOAT_EQ(follow->cameraY, -24.f);
}

namespace {
struct MapCamera {
  eng::World w;
  TouchScreen* ts = nullptr;
  eng::Transform* t = nullptr;
  MapCamera(glm::vec3 start) {
    w.BeginBuild();
    eng::GameObject* co = w.CreateObject("Map Camera");
    co->tag = "MainCamera";
    co->transform().SetPosition(start);
    co->AddComponent<eng::Camera>();
    ts = co->AddComponent<TouchScreen>();
    ts->is2D = true;
    w.EndBuild();
    t = &co->transform();
    w.Step();
  }
  // The pointer moves left by `pixels` of the reference screen over some frames.
  void DragLeft(float pixels) {
    // The drag starts on the next frame and is spread over 10; the 14 steps leave a few frames for
    // the release to be handled. A negative `pixels` moves the pointer right.
    auto& in = w.system<eng::Input>();
    in.InjectDrag({900.f, 800.f}, {900.f - pixels, 800.f}, w.clock.frameCount + 1, 10);
    w.StepFrames(14);
  }
};
}  // namespace

TEST(TouchScreen, DragStopsAtTheLimitAndThenNoLongerMovesThatWay) {
  // Half a unit from the right limit of 27, so the drag has to be cut short. It also brings z from
  // -12 to -10, whereas MoveCameraPoint leaves z as it is.
  MapCamera m({26.5f, 5.f, -12.f});
  m.DragLeft(600.f);  // the camera moves opposite to the pointer: to the right
  EXPECT_EQ(m.t->position(), glm::vec3(27.f, 5.f, -10.f));
  m.t->SetPosition({27.5f, 5.f, -10.f});
  // This drag would take the camera left, back towards the limits, and is still ignored.
  m.DragLeft(-600.f);
  EXPECT_EQ(m.t->position().x, 27.5f) << "outside the x limits a horizontal drag does nothing";
}

TEST(TouchScreen, MoveCameraPointClampsToTheLimitsAndTakesHalfASecond) {
  MapCamera m({5.f, 5.f, -12.f});
  // The goal is outside on both axes and is clamped to (27, 0).
  m.ts->MoveCameraPoint({30.f, -2.f});
  m.w.StepSeconds(0.25);
  EXPECT_GT(m.t->position().x, 5.f);
  EXPECT_LT(m.t->position().x, 27.f);
  m.w.StepSeconds(0.26);
  // 0.51 s have passed, and the exact comparison requires the move to end on the goal itself.
  EXPECT_EQ(m.t->position(), glm::vec3(27.f, 0.f, -12.f));
}

TEST(TouchScreen, TheWheelScrollsWithinTheVerticalLimitsAndNotUnderAWindow) {
  MapCamera m({0.f, 5.f, -12.f});
  m.ts->wheelStep = 2.f;
  auto wheel = [&](float notches) {
    m.w.system<eng::Input>().InjectWheel(notches, m.w.clock.frameCount + 1);
    m.w.StepFrames(2);
    return m.t->position().y;
  };
  // 5 + 1 x 2 = 7, then 7 - 3 x 2 = 1. The next turn would reach -5 and is held at 0, and the last
  // would reach 18 and is held at 10.
  EXPECT_FLOAT_EQ(wheel(1.f), 7.f) << "turned away from the player: up the map";
  EXPECT_FLOAT_EQ(wheel(-3.f), 1.f);
  EXPECT_FLOAT_EQ(wheel(-3.f), 0.f) << "held at the lower limit";
  EXPECT_FLOAT_EQ(wheel(9.f), 10.f) << "and at the upper one";
  TouchScreen::mapWindowOpen = [] { return true; };
  EXPECT_FLOAT_EQ(wheel(-2.f), 10.f) << "a window is open on the map";
  // The hook is static; left set, it would keep blocking the wheel in later tests.
  TouchScreen::mapWindowOpen = nullptr;
}

TEST(ButtonDownNew, HoldingTurnsThePreview300DegreesIn2Seconds) {
  eng::World w;
  eng::GameObject* preview = w.CreateObject("preview");
  auto* b = w.CreateObject("button")->AddComponent<ButtonDownNew>();
  b->isLeft = true;
  b->transParent = &preview->transform();
  b->OnClickDown(nullptr);
  w.StepSeconds(2.0);
  b->OnClickUp(nullptr);
  // At 150 degrees a second, a turn that went on after the release would add 75 degrees here, far
  // beyond the tolerance of 3.
  w.StepSeconds(0.5);
  EXPECT_NEAR(preview->transform().localEulerAngles().y, 300.f, 3.f);
}

// Heavy events shake the picture a little and briefly; the follow itself is
// untouched, a larger chain clear shakes harder, a weaker shake does not cut
// a stronger one short, and no random number is drawn.
TEST(ScreenShake, HeavyEventsShakeThePictureBrieflyAndLeaveTheFollowAlone) {
  eng::World w;
  w.BeginBuild();
  auto* hub = w.CreateObject("MainParameter")->AddComponent<MainParameter>();
  eng::GameObject* pl = w.CreateObject("Player");
  eng::GameObject* co = w.CreateObject("Main Camera");
  co->tag = "MainCamera";
  co->AddComponent<eng::Camera>();
  auto* follow = co->AddComponent<CameraFollor>();
  follow->transPlayer = &pl->transform();
  auto* shake = co->AddComponent<ScreenShake>();
  w.EndBuild();
  follow->shake = shake;
  // Long enough for the follow to settle 6 above the character at y = 0, so that any later offset
  // is the shake's.
  w.StepSeconds(4.0);
  const float restY = co->transform().position().y;
  ASSERT_NEAR(restY, 6.f, 1e-3);
  // Draws from a copy, which leaves the world's generator where it was. The same draw at the end
  // gives the same number only if nothing has advanced the generator in between.
  const uint32_t drawn = eng::Random(w.random).NextU32();

  // Steps the given time and returns the largest distance of the picture from its resting place,
  // while checking in each frame that cameraY itself stays put.
  auto peak = [&](double seconds) {
    float most = 0.f;
    for (int i = 0; i < int(seconds * 60.0); ++i) {
      w.Step();
      const glm::vec3 p = co->transform().position();
      most = std::max(most, glm::length(glm::vec2(p.x, p.y - restY)));
      EXPECT_NEAR(follow->cameraY, restY, 1e-4) << "the follow does not shake";
    }
    return most;
  };
  hub->StoneDestroy();
  const float stone = peak(0.25);
  EXPECT_GT(stone, 0.02f);
  EXPECT_LT(stone, 0.1f) << "small";
  EXPECT_FALSE(shake->shaking());
  EXPECT_LT(glm::distance(co->transform().position(), glm::vec3(0.f, restY, CameraFollor::kCameraZ)), 1e-4f)
      << "and back in place";

  hub->MainConBom(4);
  const float small = peak(0.4);
  hub->MainConBom(12);
  const float large = peak(0.4);
  EXPECT_GT(large, small);

  hub->SetCubeHitPlayer();
  w.StepFrames(2);
  hub->StoneDestroy();  // weaker: the hit's shake goes on
  const float hit = peak(0.3);
  // The peak is measured only after the weaker event. Had that replaced the running shake, the
  // result would be near `stone`.
  EXPECT_GT(hit, stone * 1.5f);
  EXPECT_TRUE(eng::Random(w.random).NextU32() == drawn) << "no random number drawn";
}
