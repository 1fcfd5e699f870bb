#include "UiTestKit.hpp"
#include "platform/ui/SceneFade.hpp"

using namespace eng;

namespace {
struct FadeScene : ::testing::Test {
  World world{1};
  void SetUp() override {
    Debug::SetEcho(false);
    Debug::Take();
    Screen::SetSize(540, 960);
    World::RegisterScene("FadeTestA", [](World& w) { CreateCanvasObject(w, "MenuCanvas"); });
    World::RegisterScene("FadeTestB", [](World& w) { w.CreateObject("GameMarker"); });
    ASSERT_TRUE(world.LoadSceneNow("FadeTestA"));
  }
  void TearDown() override { Screen::SetSize(1080, 1920); }
};
}  // namespace

// The scene loads only once the screen is fully covered, then the cover
// lifts; all of it on real time, so a paused game changes scene too.
TEST_F(FadeScene, LoadsAfterTheFadeOutThenFadesBack) {
  world.clock.timeScale = 0.f;
  ASSERT_TRUE(SceneFade::FadeAndLoad(world, "FadeTestB", {0.f, 0.f, 0.f, 1.f}, 0.5f));
  EXPECT_TRUE(SceneFade::IsFading(world));
  EXPECT_FLOAT_EQ(SceneFade::OverlayAlpha(world), 0.f);

  world.StepFrames(15);
  EXPECT_NEAR(SceneFade::OverlayAlpha(world), 0.5f, 1e-3);
  EXPECT_EQ(world.sceneName(), "FadeTestA");

  // Mid-transition a second request is refused and a tap is caught by the cover.
  EXPECT_FALSE(SceneFade::FadeAndLoad(world, "FadeTestA", {1.f, 1.f, 1.f, 1.f}, 0.1f));
  auto& in = world.system<Input>();
  in.InjectPress({270.f, 480.f}, world.clock.frameCount + 1);
  world.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(in.rawButtonDown(0));

  world.StepFrames(13);  // frame 29 of the fade-out
  EXPECT_EQ(world.sceneName(), "FadeTestA");
  EXPECT_LT(SceneFade::OverlayAlpha(world), 1.f);
  world.Step();  // fully covered: the load happens at the end of this frame
  EXPECT_EQ(world.sceneName(), "FadeTestB");
  EXPECT_FLOAT_EQ(SceneFade::OverlayAlpha(world), 1.f);
  EXPECT_NE(world.Find("GameMarker"), nullptr);
  EXPECT_EQ(world.Find("MenuCanvas"), nullptr);

  world.StepFrames(15);
  EXPECT_NEAR(SceneFade::OverlayAlpha(world), 0.5f, 0.04f);
  world.StepFrames(16);
  EXPECT_FALSE(SceneFade::IsFading(world));
  EXPECT_EQ(world.Find("SceneFade"), nullptr);
  EXPECT_EQ(world.sceneName(), "FadeTestB");
}

TEST_F(FadeScene, ComponentSettingsAndBadRequests) {
  GameObject* tool = world.CreateObject("EffectTool");
  auto* fade = tool->AddComponent<SceneFade>();
  fade->sceneName = "NoSuchScene";
  EXPECT_FALSE(fade->FadeAndLoad());
  auto log = Debug::Take();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("NoSuchScene"), std::string::npos);
  EXPECT_FALSE(SceneFade::IsFading(world));

  // A zero (or nonsense) duration cuts straight to the new scene.
  fade->sceneName = "FadeTestB";
  fade->duration = -3.f;
  EXPECT_TRUE(fade->FadeAndLoad());
  world.Step();
  EXPECT_EQ(world.sceneName(), "FadeTestB");
  world.Step();
  EXPECT_FALSE(SceneFade::IsFading(world));
}
