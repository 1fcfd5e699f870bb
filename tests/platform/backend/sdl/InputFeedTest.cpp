// The window's events become the engine's pointer and keys: positions from
// window coordinates (top-left) to drawable pixels (bottom-left) on a
// high-density screen, the first finger as the pointer, the mouse that SDL
// makes up from touches ignored, repeats ignored, focus loss releasing.
#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlInputFeed.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

using namespace eng;

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode k, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

struct Feed : ::testing::Test {
  World world{1};
  Input& in = world.system<Input>();
  sdl::SdlInputFeed feed;
  void SetUp() override {
    Debug::SetEcho(false);
    // A 540 x 960 window drawn at 1080 x 1920 pixels.
    feed.SetSizes({1080, 1920}, {540, 960});
  }
  void Step() { world.Step(); }
};

}  // namespace

TEST_F(Feed, MouseButtonsLandOnDrawablePixelsFromTheBottomLeft) {
  EXPECT_TRUE(feed.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), in));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(200.f, 1920.f - 400.f));
  feed.Feed(Mouse(SDL_MOUSEMOTION, 110, 190), in);
  Step();
  EXPECT_EQ(Input::mouseDelta(), glm::vec2(20.f, 20.f));
  feed.Feed(Mouse(SDL_MOUSEBUTTONUP, 110, 190), in);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  feed.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), in);
  Step();
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // Not ours: a side button, and the mouse that SDL makes up from a touch.
  EXPECT_FALSE(feed.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_X1), in));
  EXPECT_FALSE(feed.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), in));
  Step();
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(Feed, FirstFingerIsThePointerUntilItLifts) {
  feed.Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), in);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(270.f, 480.f));
  // A second finger changes nothing, down, moving or up.
  EXPECT_FALSE(feed.Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), in));
  EXPECT_FALSE(feed.Feed(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), in));
  EXPECT_FALSE(feed.Feed(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f), in));
  Step();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(270.f, 480.f));
  feed.Feed(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), in);
  Step();
  EXPECT_EQ(Input::mousePosition(), glm::vec2(540.f, 960.f));
  feed.Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), in);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // Now the other finger may lead.
  EXPECT_TRUE(feed.Feed(Finger(SDL_FINGERDOWN, 8, 0.f, 0.f), in));
  Step();
  EXPECT_EQ(Input::mousePosition(), glm::vec2(0.f, 1920.f));
}

TEST_F(Feed, KeysWithoutRepeatsAndFocusLossReleasesEverything) {
  feed.Feed(KeyEvent(SDL_KEYDOWN, SDLK_LEFT), in);
  feed.Feed(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), in);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::Left));
  feed.Feed(KeyEvent(SDL_KEYDOWN, SDLK_LEFT, true), in);
  Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::Left));
  EXPECT_TRUE(Input::GetKey(Key::Left));

  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(feed.Feed(lost, in));
  Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::Left));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The finger that was down is forgotten: a new one leads at once.
  EXPECT_TRUE(feed.Feed(Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), in));
}

// On a window wider than the play area, positions are the play area's: a
// press at its left edge is at x 0, one beside it lies outside it.
TEST_F(Feed, AWideWindowsPointsArePlayAreaPixels) {
  Screen::SetSize(1280, 720);  // a 405 x 720 play area from x 437
  feed.SetSizes({1280, 720}, {1280, 720});
  feed.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 437 + 10, 700), in);
  Step();
  EXPECT_EQ(Input::mousePosition(), glm::vec2(10.f, 20.f));
  feed.Feed(Mouse(SDL_MOUSEBUTTONUP, 437 + 10, 700), in);
  Step();
  feed.Feed(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), in);
  Step();
  EXPECT_EQ(Input::mousePosition(), glm::vec2(640.f - 437.f, 360.f));
  feed.Feed(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f), in);
  Step();
  feed.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 360), in);
  Step();
  EXPECT_FALSE(Screen::InPlayArea(Input::mousePosition()));
  Screen::SetSize(1080, 1920);
}
