// The animated UI: buttons, windows, entrances, glows, spinners, clouds, the
// flying hit particle, the photo button and the text and image pops.
#include <gtest/gtest.h>

#include <cmath>

#include "UiSceneKit.hpp"
#include "core/PlayerView.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "platform/ui/Button.hpp"
#include "presentation/ButtonAniEffect.hpp"
#include "presentation/CameraButtonSet.hpp"
#include "presentation/EffectPops.hpp"
#include "presentation/EnterEffect.hpp"
#include "presentation/LightEffect.hpp"
#include "presentation/MoveCloud.hpp"
#include "presentation/MoveParticlaHit.hpp"
#include "presentation/RotateEffect.hpp"
#include "presentation/RotateMy.hpp"
#include "presentation/WindowOpenCloseEffect.hpp"

using uikit::Options;
using uikit::UiScene;
using Ui = AudioButtonManage::Sound;

namespace {

::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
  // Each component is compared on its own, with eps included, so the vectors may lie further than
  // eps apart. A NaN fails.
  if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(eps)))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

struct ButtonScene : UiScene {
  ButtonAniEffect* button = nullptr;
  std::vector<double> clicks;  // game time of each click
  explicit ButtonScene(bool unscaled = false) {
    button = Panel("Play", {0.f, 0.f}, {300.f, 150.f})->gameObject().AddComponent<ButtonAniEffect>();
    button->audioBtnType = Ui::kClick;
    button->unscaledTime = unscaled;
    // The listener captures this scene's address, so the scene must stay where it was built while
    // the button can still click.
    button->onClickMy.push_back([this] { clicks.push_back(world.clock.unscaledTime); });
    Seconds(0.7);  // its entrance
  }
};

}  // namespace

TEST(AnimatedButton, ASecondPressWithinASecondIsIgnoredAndTheClickComesOnce) {
  ButtonScene s;
  // Tap injects the press for the next frame, one sixtieth of a second ahead. The click is due 0.1
  // s after it, and the tolerance allows one frame because clicks arrive on frame boundaries.
  const double pressed = s.world.clock.unscaledTime + 1.0 / 60.0;
  s.Tap();
  EXPECT_TRUE(s.clicks.empty()) << "not at the press";
  EXPECT_EQ(s.UiSounds(), std::vector<std::string>{UiScene::UiClip(Ui::kClick)});
  s.Seconds(0.3);
  s.Tap();  // within the second: ignored
  s.Seconds(0.3);
  ASSERT_EQ(s.clicks.size(), 1u);
  EXPECT_NEAR(s.clicks[0] - pressed, 0.1, 1.0 / 60.0 + 1e-9);
  EXPECT_EQ(s.UiSounds().size(), 1u) << "the ignored press is silent";
  // Adding up the waits and the two frames of each tap, the third press comes about 1.17 s after
  // the first, just past the lock.
  s.Seconds(0.5);
  s.Tap();  // the squash is over: a press again
  s.Seconds(0.2);
  EXPECT_EQ(s.clicks.size(), 2u);
}

TEST(AnimatedButton, HiddenDuringItsSquashItTakesAPressWhenShownAgain) {
  ButtonScene s;
  s.Tap();
  s.Seconds(0.2);
  // Hiding the button cuts its squash short. The second tap comes about 0.95 s after the first,
  // still within the second, so it counts only if hiding or showing the button lifts the lock.
  s.button->gameObject().SetActive(false);
  s.world.Step();
  s.button->gameObject().SetActive(true);
  EXPECT_TRUE(Near(s.button->transform().localScale(), glm::vec3(0.f))) << "it pops in again";
  s.Seconds(0.7);
  s.Tap();
  s.Seconds(0.2);
  EXPECT_EQ(s.clicks.size(), 2u);
  // The tolerance is wide because the second tap's squash is still running.
  EXPECT_TRUE(Near(s.button->transform().localScale(), glm::vec3(1.f), 0.6f));
}

TEST(AnimatedButton, WhilePausedOnlyAnUnscaledButtonClicks) {
  for (bool unscaled : {false, true}) {
    SCOPED_TRACE(unscaled ? "unscaled" : "game time");
    ButtonScene s(unscaled);
    // Frames and unscaled time go on while game time stands still. Twelve frames are 0.2 s, longer
    // than the 0.1 s click delay.
    s.world.clock.timeScale = 0.f;
    s.Tap();
    s.world.StepFrames(12);
    EXPECT_EQ(s.clicks.size(), unscaled ? 1u : 0u);
    s.world.clock.timeScale = 1.f;
    s.world.StepFrames(12);
    // One click is expected in both rounds: the game-time button delivers its delayed one, and the
    // unscaled button must not click again on resuming.
    EXPECT_EQ(s.clicks.size(), 1u) << "a game-time click waits for the game to go on";
  }
}

TEST(AnimatedButton, AnAutoMovingButtonBreathesAfterItsEntrance) {
  UiScene s;
  auto* b = s.Panel("Start", {0.f, 0.f}, {300.f, 150.f})->gameObject().AddComponent<ButtonAniEffect>();
  b->autoMove = true;
  EXPECT_TRUE(Near(b->transform().localScale(), glm::vec3(0.f)));
  s.Seconds(0.6);
  EXPECT_TRUE(Near(b->transform().localScale(), glm::vec3(1.f), 0.02f));
  float most = 0.f;
  // Two seconds of frames are searched for the largest scale, so the test does not depend on when
  // the swell peaks.
  for (int i = 0; i < 120; ++i) {
    s.world.Step();
    most = std::max(most, b->transform().localScale().y);
  }
  EXPECT_GT(most, 1.05f);
  EXPECT_LT(most, 1.21f);
}

namespace {
struct WindowScene : UiScene {
  eng::GameObject* window = nullptr;
  WindowOpenCloseEffect* effect = nullptr;
  eng::Button* close = nullptr;
  explicit WindowScene(Options o = {}) : UiScene(o) {
    window = &Element("Window", {0.f, 0.f}, {800.f, 600.f}).gameObject();
    // The window is inactive before the effect is added, so a test can set the effect's fields
    // first and start the opening itself with SetActive(true).
    window->SetActive(false);
    close = Panel("Close", {350.f, 250.f}, {100.f, 100.f}, true, &window->transform())
                ->gameObject()
                .AddComponent<eng::Button>();
    effect = window->AddComponent<WindowOpenCloseEffect>();
    effect->btnCloseTargetArr = {close};
    // The listener holds a Ref and tests it before the call, so a press after the effect is
    // destroyed does nothing.
    eng::Ref<WindowOpenCloseEffect> e(effect);
    close->AddListener([e] {
      if (e) e->CloseWindowOpenEffect();
    });
    world.Step();
  }
};
}  // namespace

TEST(WindowEffect, ClosingPlaysItsSoundUnlessSoundIsOff) {
  struct Case {
    bool bubble, sound;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {true, true, {UiScene::UiClip(Ui::kBubble)}},
      {false, true, {UiScene::UiClip(Ui::kClose)}},
      {true, false, {}},
      {false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bubble ? "bubble" : "plain") + (c.sound ? ", sound on" : ", sound off"));
    WindowScene s(Options{.sound = c.sound});
    s.effect->bubbleAudioBool = c.bubble;
    s.window->SetActive(true);
    s.Seconds(1.1);
    // Removes the opening sound, which leaves the closing one as the only clip to compare.
    s.heard().ClearLog();
    s.Tap({350.f, 250.f});
    EXPECT_EQ(s.UiSounds(), c.heard);
  }
}

TEST(WindowEffect, CloseSwitchesItsButtonsOffAndReopeningSpringsFromItsStartWithThemOn) {
  WindowScene s;
  s.window->SetActive(true);
  // No frame has run since SetActive, so the start scale must be set during activation. Otherwise
  // the window would show at its old size first.
  EXPECT_TRUE(Near(s.window->transform().localScale(), {0.8f, 1.1f, 0.f})) << "the spring starts there";
  EXPECT_EQ(s.UiSounds(), std::vector<std::string>{UiScene::UiClip(Ui::kOpen)});
  s.Seconds(1.05);
  EXPECT_TRUE(Near(s.window->transform().localScale(), glm::vec3(1.f)));

  s.Tap({350.f, 250.f});
  // The window is still active here, so a button left enabled could start a second close during
  // the first.
  EXPECT_FALSE(s.close->enabled()) << "off at once";
  EXPECT_TRUE(s.window->activeSelf());
  s.Seconds(0.35);
  EXPECT_FALSE(s.window->activeSelf());
  // The scale is put back once the window is hidden, so no half-closed size is left behind.
  EXPECT_TRUE(Near(s.window->transform().localScale(), glm::vec3(1.f)));

  s.window->SetActive(true);
  EXPECT_TRUE(s.close->enabled());
  EXPECT_TRUE(Near(s.window->transform().localScale(), {0.8f, 1.1f, 0.f}));
  s.Seconds(0.5);
  const glm::vec3 mid = s.window->transform().localScale();
  // Halfway through, it is enough that the spring has left its start. The exact value is left
  // open.
  EXPECT_FALSE(Near(mid, {0.8f, 1.1f, 0.f}));
}

TEST(WindowEffect, AWindowOfThePausedGameClosesOnUnscaledTime) {
  for (bool unscaled : {false, true}) {
    WindowScene s;
    s.effect->unscaledTime = unscaled;
    s.window->SetActive(true);
    s.world.clock.timeScale = 0.f;
    // 66 frames are 1.1 s, enough to open, and the 24 after the tap are 0.4 s, enough to close.
    // The opening ignores the pause under either setting, so the flag matters for closing alone.
    s.world.StepFrames(66);
    EXPECT_TRUE(Near(s.window->transform().localScale(), glm::vec3(1.f))) << "it opens while paused";
    s.Tap({350.f, 250.f});
    s.world.StepFrames(24);
    EXPECT_EQ(s.window->activeSelf(), !unscaled);
  }
}

TEST(EnterAndGlow, TheEntranceWaitsThenGrowsAndTheGlowFadesToAndFro) {
  UiScene s;
  eng::GameObject* o = &s.Element("Badge", {0.f, 0.f}, {100.f, 100.f}).gameObject();
  // The object stays inactive until the wait is set, so the entrance starts at SetActive(true)
  // with the 0.5 s in force.
  o->SetActive(false);
  auto* enter = o->AddComponent<EnterEffect>();
  enter->enterWaitTime = 0.5f;
  auto* img = o->AddComponent<eng::Image>();
  o->AddComponent<LightEffect>();
  o->SetActive(true);
  s.Seconds(0.45);
  EXPECT_TRUE(Near(o->transform().localScale(), glm::vec3(0.f)));
  // Now 1.15 s in: after the 0.5 s wait, 0.65 s were left for growing.
  s.Seconds(0.7);
  EXPECT_TRUE(Near(o->transform().localScale(), glm::vec3(1.f), 0.02f));
  s.Seconds(0.85);  // two seconds in: the glow is out
  EXPECT_LT(img->alpha(), 0.05f);
  // This reaches 3.9 s. The glow was out at about 2 s and is most of the way back.
  s.Seconds(1.9);
  EXPECT_GT(img->alpha(), 0.5f) << "and comes back";
  // Hiding restores full alpha. Without that, an object hidden mid-fade would come back dim, and
  // the next glow would not start from full.
  o->SetActive(false);
  EXPECT_FLOAT_EQ(img->alpha(), 1.f);
  o->SetActive(true);
  s.Seconds(0.02);
  const float a = img->alpha();
  EXPECT_GT(a, 0.1f);
  EXPECT_LT(a, 1.f) << "one glow again, from full";
}

TEST(Spinners, RotateEffectTurnsTenDegreesASecondEitherWay) {
  for (int dir : {1, -1}) {
    UiScene s;
    auto* r = s.world.CreateObject("Ring")->AddComponent<RotateEffect>();
    r->speedDir = dir;
    s.world.StepFrames(60);
    // Turning the x axis and measuring its angle gives the signed rotation directly, without
    // relying on how Euler angles are normalised.
    const glm::vec3 x = r->transform().localRotation() * glm::vec3(1.f, 0.f, 0.f);
    EXPECT_NEAR(glm::degrees(std::atan2(x.y, x.x)), 10.f * float(dir), 1e-2f);
  }
}

TEST(Spinners, RotateMyTurnsAboutItsDownwardAxis) {
  UiScene s;
  auto* r = s.world.CreateObject("Coin")->AddComponent<RotateMy>();
  s.world.StepFrames(30);  // half a second: 50 degrees
  const glm::vec3 x = r->transform().localRotation() * glm::vec3(1.f, 0.f, 0.f);
  // A turn about the upward axis would carry x towards negative z, so the positive angle proves
  // the direction. 50 degrees in half a second is 100 a second.
  EXPECT_NEAR(glm::degrees(std::atan2(x.z, x.x)), 50.f, 2.f);
}

TEST(Clouds, LowCloudsComeBackAtTheRightAndHighOnesWrapBothWays) {
  UiScene s;
  eng::GameObject* sky = s.world.CreateObject("Sky");
  sky->transform().SetLocalScale(glm::vec3(0.01f));  // its units are small
  eng::GameObject* low = s.world.CreateObject("Low", &sky->transform());
  // One step moves the cloud from -761.95 to about -762.12, past the left limit, and it reappears
  // at 809 with its y unchanged.
  low->transform().SetLocalPosition({-761.95f, 120.f, 0.f});
  auto* drift = sky->AddComponent<MoveCloud>();
  drift->moveTransArr = {&low->transform()};
  s.world.Step();  // 0.1/60 world units = 0.1667 of the sky's units
  EXPECT_TRUE(Near(low->transform().localPosition(), {809.f, 120.f, 0.f}));
  s.world.StepFrames(60);
  EXPECT_NEAR(low->transform().localPosition().x, 809.f - 10.f, 1e-2f) << "ten of its units a second";
  EXPECT_FLOAT_EQ(low->transform().localPosition().y, 120.f);

  eng::GameObject* high = s.world.CreateObject("High");
  // Both coordinates start just short of their limits, so a single step wraps both: x to 6 and y
  // to -9.
  high->transform().SetLocalPosition({-5.9995f, 9.9999f, 0.f});
  auto* up = s.world.CreateObject("HighSky")->AddComponent<MoveCloud>();
  up->isHighDown = true;
  up->moveTransArr = {&high->transform()};
  s.world.Step();
  EXPECT_TRUE(Near(high->transform().localPosition(), {6.f, -9.f, 0.f}, 1e-3f));
}

namespace {
// A minimal player whose feet are at its own position, always known and never stunned. It serves
// as both arguments of RegisterPlayer.
struct StillPlayer : eng::Component, PlayerView {
  bool FeetPosition(glm::vec3& out) const override {
    out = transform().position();
    return true;
  }
  bool Stunned() const override { return false; }
};
}  // namespace

TEST(HitParticle, FliesBesideOrAboveTheCharacterAtItsSpeedAndHides) {
  for (bool blood : {true, false}) {
    SCOPED_TRACE(blood ? "blood" : "hit");
    UiScene s;
    eng::GameObject* p = s.world.CreateObject("Player");
    p->transform().SetPosition({0.f, -10.f, 0.f});
    auto* view = p->AddComponent<StillPlayer>();
    MainParameter::RegisterPlayer(view, view);
    eng::GameObject* fx = s.world.CreateObject("Spark");
    fx->SetActive(false);
    fx->transform().SetPosition({-2.f, -12.f, -1.f});
    auto* hit = fx->AddComponent<MoveParticlaHit>();
    hit->blood_Add = blood;
    // With the feet at -10, the blood particle aims 0.5 below them and the hit particle 5 above.
    // Both go to x 4 and keep their z of -1.
    const glm::vec3 target{4.f, blood ? -10.5f : -5.f, -1.f};
    EXPECT_TRUE(Near(hit->Target(-10.f), target));
    // Distance is measured in x and y. Blood covers (6, 1.5), about 6.18 units at speed 6, in 1.03
    // s; the hit covers (6, 7), about 9.22 units at speed 10, in 0.92 s.
    const float seconds = glm::length(glm::vec2(target) - glm::vec2(-2.f, -12.f)) / (blood ? 6.f : 10.f);
    EXPECT_NEAR(hit->Duration({-2.f, -12.f, -1.f}, -10.f), seconds, 1e-5f);
    fx->SetActive(true);
    s.Seconds(seconds - 0.05);
    EXPECT_TRUE(fx->activeSelf());
    s.Seconds(0.1);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_TRUE(Near(fx->transform().position(), target));
    // The registration is static and would outlast this round's scene, leaving pointers to a
    // destroyed component.
    MainParameter::RegisterPlayer(nullptr, nullptr);
  }
}

TEST(PhotoButton, HidesTheControlsForASecondThenPopsItsMessage) {
  UiScene s;
  eng::GameObject* pause = &s.Element("Pause", {0.f, 800.f}, {100.f, 100.f}).gameObject();
  eng::GameObject* label = &s.Element("PhotoLabel", {0.f, 0.f}, {400.f, 100.f}).gameObject();
  label->SetActive(false);
  eng::Text* done = s.Label("Saved");
  done->SetEnabled(false);
  auto* cam = s.world.CreateObject("Photo")->AddComponent<CameraButtonSet>();
  cam->disappearObjArr = {pause};
  cam->ShowText = label;
  cam->remindText = done;
  // The call itself hides the controls and shows the label, as no frame runs before the checks.
  // The controls return between 0.9 and 1.1 s, and the message is gone by 2.5 s.
  cam->CameraButton();
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_TRUE(label->activeSelf());
  s.Seconds(0.9);
  EXPECT_FALSE(pause->activeSelf());
  s.Seconds(0.2);
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_FALSE(label->activeSelf());
  EXPECT_TRUE(done->enabled());
  s.Seconds(1.4);
  EXPECT_FALSE(done->enabled());
}

TEST(Pops, TwoOverlappingTextPopsEachHideTheTextTheEarlierFirst) {
  UiScene s;
  eng::Text* t = s.Label("Combo");
  t->SetEnabled(false);
  EffectPops::EffectText(t);
  EXPECT_TRUE(t->enabled());
  s.Seconds(0.3);
  EXPECT_NEAR(t->transform().localScale().x, 1.5f, 1e-3f);
  s.Seconds(0.2);  // the first holds
  EffectPops::EffectText(t);
  EXPECT_FLOAT_EQ(t->transform().localScale().x, 1.f) << "it swells again";
  s.Seconds(0.75);  // 1.25 s after the first
  EXPECT_TRUE(t->enabled());
  s.Seconds(0.1);   // 1.35 s: the first pop's end
  EXPECT_FALSE(t->enabled());
  // The text is shown again by hand between the two ends. It must then vanish at the second pop's
  // own end, which shows that the first pop's end did not cancel the second.
  t->SetEnabled(true);
  s.Seconds(0.4);   // 1.75 s
  EXPECT_TRUE(t->enabled());
  s.Seconds(0.1);   // 1.85 s: the second's
  EXPECT_FALSE(t->enabled());
}

TEST(Pops, ANumberImageDropsTenUnitsIntoPlaceKeepingItsX) {
  UiScene s;
  auto* img = s.Panel("Number", {37.f, 0.f}, {80.f, 80.f}, false);
  EffectPops::EffectActNumImage(img, 200.f);
  auto* rt = img->rectTransform();
  // The image is already at 200 + 10 = 210 when the call returns, so it is not drawn at its final
  // place before the drop.
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 210.f);
  s.Seconds(0.31);
  EXPECT_NEAR(rt->anchoredPosition().y, 200.f, 1e-3f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 37.f);
}
