// The fight in windows of every shape: what it draws follows the window, what
// it decides never does.
#include <gtest/gtest.h>

#include "battle/BattleFixture.hpp"
#include "boss/JudgeBallFire.hpp"
#include "platform/input/Screen.hpp"

namespace {

using battletest::BattleFixture;

const glm::ivec2 kWindows[] = {{1080, 1920}, {540, 960}, {1080, 2340}, {1280, 720}, {800, 800}};

// The game's screen for one test; the reference screen again after it.
struct Window {
  explicit Window(glm::ivec2 size) { eng::Screen::SetSize(size.x, size.y); }
  ~Window() { eng::Screen::SetSize(1080, 1920); }
};

// The character on a floor of stone in column 2, the camera settled on it.
void Stand(BattleFixture& f) {
  f.Row("SSSSSSS", 0);
  f.PlacePlayer(2, 1);
  f.Start();
  f.hud.spikes->SetActive(false);
  f.Seconds(1.5);
}

// Where a world point is drawn, in screen pixels.
glm::vec2 Drawn(BattleFixture& f, glm::vec3 world) {
  return glm::vec2(f.ui->cameraUI_Dragon->WorldToScreenPoint(world));
}
glm::vec2 Drawn(eng::GameObject* o) { return o->transformAs<eng::RectTransform>().ScreenRect().center(); }
float PixelsPerCanvasUnit() { return float(eng::Screen::width()) / 1080.f; }

eng::GameObject* Hammer(BattleFixture& f) {
  for (eng::Transform* c : f.ui->skillUIIconParent->children())
    if (c->gameObject().name == "hammer") return &c->gameObject();
  return nullptr;
}

TEST(Window, TheHammerLeavesTheCharacterAndFliesAsLongInEveryWindow) {
  int referenceFrames = -1;
  for (glm::ivec2 size : kWindows) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    Window window(size);
    BattleFixture f;
    Stand(f);
    f.hub->GetAIR_Or_Life(-1);
    eng::GameObject* hammer = Hammer(f);
    ASSERT_TRUE(hammer);
    // It starts a hundred canvas units above the character's feet.
    const glm::vec2 feet = Drawn(f, f.PlayerPos());
    const glm::vec2 from = Drawn(hammer);
    EXPECT_NEAR(from.x, feet.x, 2.f);
    EXPECT_NEAR(from.y, feet.y + 100.f * PixelsPerCanvasUnit(), 2.f);
    int frames = 0;
    while (!f.boss->dragonSwoon && frames < 120) {
      f.Step();
      ++frames;
    }
    if (referenceFrames < 0) referenceFrames = frames;
    EXPECT_EQ(frames, referenceFrames) << "frames from the hammer cube to the blow";
  }
}

TEST(Window, TheFireballsBurstShowsOnTheCharacterInEveryWindow) {
  for (glm::ivec2 size : kWindows) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    Window window(size);
    BattleFixture f;
    Stand(f);
    eng::GameObject* ball = f.world.Instantiate(f.ui->rotateBallObj, f.ui->skillMonsterPoolTrans.get());
    const glm::vec3 middle = f.PlayerPos() + glm::vec3(0.f, 0.5f, 0.f);
    ball->transform().SetPosition({middle.x, middle.y, -0.6f});
    ball->GetComponent<JudgeBallFire>()->SetEnabled(true);
    f.Step();
    ASSERT_TRUE(f.ui->hitMyEffect->activeSelf());
    const glm::vec2 at = Drawn(f, middle), burst = Drawn(f.ui->hitMyEffect.get());
    EXPECT_NEAR(burst.x, at.x, 2.f);
    EXPECT_NEAR(burst.y, at.y, 2.f);
  }
}

}  // namespace
