// The revival of the game scene paid by the game's own advert short, through
// real presses: the revival button, the short's close button.
#include <gtest/gtest.h>

#include "platform/input/Screen.hpp"

#include "core/MainParameter.hpp"
#include "platform/ads/AdSettings.hpp"
#include "platform/ads/Ads.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "battle/UIDragon.hpp"
#include "player/PlayerMove.hpp"
#include "presentation/ProgressLink.hpp"
#include "presentation/AdVideoPlayer.hpp"
#include "scenes/Scenes.hpp"

namespace {

class AdRevival : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!eng::World::HasScene("Game")) RegisterAllScenes();
    if (!eng::World::HasScene("LoseDragon")) eng::World::RegisterScene("LoseDragon", [](eng::World&) {});
    eng::Debug::SetEcho(false);
    eng::AdSettings s;
    s.primary = {true, 0.5f, 0.f, 4.f};
    s.secondary = {false, 0.5f, 0.f, 4.f};
    eng::InstallSimulatedAds(world, s);
    // A retry of the first level: its tutorial was read, the start mask stands alone.
    ProgressLink::NoteTutorialShown(0);
    ASSERT_TRUE(world.LoadSceneNow("Game"));
    world.StepSeconds(1.5);
    ASSERT_EQ(world.Find("Tutorial"), nullptr);
    Press(StartMask());
    PlayerMove::playMoveInstance->CharactorDie();
    world.StepFrames(2);
  }
  void TearDown() override { ProgressLink::Reset(); }
  eng::World world{3};
  void Press(eng::GameObject* o) {
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->activeInHierarchy()) << o->name;
    world.system<eng::Input>().InjectPress(o->transformAs<eng::RectTransform>().ScreenRect().center(),
                                           world.clock.frameCount + 1);
    world.StepFrames(3);
    world.StepSeconds(0.1);  // a button's click follows its press
  }
  eng::GameObject* Video() { return world.Find("AdVideo"); }
  static eng::GameObject* StartMask() { return UIDragon::uiDragonInstance->mask_Star.get(); }
  static eng::GameObject* ReplayWindow() { return UIDragon::uiDragonInstance->ui_ReplayWindow.get(); }
  AdVideoPlayer* Player() { return Video() ? Video()->FindChild("AdCanvas")->GetComponent<AdVideoPlayer>() : nullptr; }
};

TEST_F(AdRevival, WatchedToTheEndAndClosedRevives) {
  Press(ReplayWindow()->FindChild("Card/revive"));
  ASSERT_NE(Player(), nullptr) << "the short is on screen";
  EXPECT_EQ(Player()->countdown->GetText(), "4 秒");
  EXPECT_EQ(Player()->currentAct(), 0);
  world.StepSeconds(2.0);
  EXPECT_EQ(Player()->currentAct(), 1) << "the boss's scene comes on at 45 % of the video";
  // A press on the revival button again lands on the short, which covers the
  // game (else, with no second video, it would revive for free at once).
  Press(ReplayWindow()->FindChild("Card/revive"));
  EXPECT_FALSE(StartMask()->activeInHierarchy());
  world.StepSeconds(2.1);
  ASSERT_NE(Player(), nullptr) << "the video waits for the close";
  EXPECT_EQ(Player()->countdown->GetText(), "完成");
  EXPECT_FALSE(StartMask()->activeInHierarchy());
  Press(Video()->FindChild("AdCanvas/AdClose"));
  world.StepFrames(2);
  EXPECT_EQ(Video(), nullptr);
  EXPECT_TRUE(StartMask()->activeInHierarchy()) << "revived";
  EXPECT_FALSE(ReplayWindow()->activeInHierarchy());
}

TEST_F(AdRevival, ClosedBeforeTheEndLosesTheLevel) {
  Press(ReplayWindow()->FindChild("Card/revive"));
  ASSERT_NE(Video(), nullptr);
  world.StepSeconds(1.0);
  Press(Video()->FindChild("AdCanvas/AdClose"));
  world.StepFrames(2);
  EXPECT_EQ(Video(), nullptr);
  EXPECT_FALSE(StartMask()->activeInHierarchy());
  // The window says why: the revival needs the whole video.
  eng::GameObject* notice = ReplayWindow()->FindChild("Card/VideoShort");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->activeInHierarchy());
  EXPECT_NE(notice->FindChild("Text")->GetComponent<eng::Text>()->text.find("看完"), std::string::npos);
  // The lost level takes no second video while it waits for its scene.
  world.StepSeconds(0.6);  // the primary's next video has loaded
  Press(ReplayWindow()->FindChild("Card/revive"));
  EXPECT_EQ(Video(), nullptr);
  EXPECT_FALSE(StartMask()->activeInHierarchy());
  world.StepSeconds(3.5);  // two seconds, then the fade
  EXPECT_EQ(world.sceneName(), "LoseDragon");
}

}  // namespace
