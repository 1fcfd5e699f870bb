// The lucky wheel as the player meets it in the win scene: real presses on its
// buttons, the drawn angle fixed, the rewarded videos of a built-in network
// watched, closed early or not there at all, and every payment in the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/MainParameter.hpp"
#include "platform/ads/AdSettings.hpp"
#include "platform/ads/Ads.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/WheelPlayManage.hpp"
#include "progress/WriteInfo.hpp"
#include "scenes/Scenes.hpp"

namespace {

using Viewer = eng::SimulatedAdNetwork::Viewer;

namespace fs = std::filesystem;

class Wheel : public ::testing::Test {
 protected:
  void TearDown() override {
    world_.reset();
    eng::Storage::SetDataDir("");
    fs::remove_all(dir_);
  }
  // The win scene of a level that paid 350 coins, in a data folder of its own,
  // once the wheel has come up.
  void Open(bool videos = true, Viewer viewer = Viewer::WatchesToEnd, double settle = 1.3) {
    if (!eng::World::HasScene("WinSceneNew")) RegisterAllScenes();
    eng::Debug::SetEcho(false);
    world_.reset();
    dir_ = fs::temp_directory_path() / ("dd_wheel_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    eng::Storage::SetDataDir(dir_.string());
    world_ = std::make_unique<eng::World>(5);
    eng::AdSettings s;
    s.primary = {videos, 0.2f, 0.f, 2.f};
    s.secondary = {false, 0.2f, 0.f, 2.f};
    eng::InstallSimulatedAds(world(), s);
    static_cast<eng::SimulatedAdNetwork*>(world().system<eng::Ads>().network(eng::Ads::Slot::Primary))->viewer = viewer;
    ASSERT_TRUE(world().LoadSceneNow("WinSceneNew"));
    MainParameter::parameterInstance->clearCoinNum = 350;
    world().StepSeconds(settle);  // by default the wheel is up and the first video has loaded
  }
  // The coins in the level file on disk.
  int SavedCoins() {
    auto text = eng::Storage::ReadAll("GameLevelFile.json");
    if (!text) return -1;
    return nlohmann::json::parse(*text, nullptr, false).value("coinNum", -1);
  }
  fs::path dir_;
  std::unique_ptr<eng::World> world_;
  eng::World& world() { return *world_; }
  WheelPlayManage& wheel() { return *WheelPlayManage::wheelManageInstance; }
  eng::GameObject* Find(const char* name) { return world().Find(name); }
  void Press(const char* name) {
    eng::GameObject* o = Find(name);
    ASSERT_NE(o, nullptr) << name << " is not shown";
    world().system<eng::Input>().InjectPress(o->transformAs<eng::RectTransform>().ScreenRect().center(),
                                           world().clock.frameCount + 1);
    world().StepFrames(3);
  }
  // A press, then time for the spin (and a video before it) to play out.
  void PressAndWait(const char* name, int angle = 0) {
    if (angle) WheelPlayManage::nextAngle = angle;
    Press(name);
    world().StepSeconds(5.5);
  }
  std::string Panel() {
    if (wheel().commonAddCoin->activeSelf()) return "paid";
    if (wheel().lockAddCoin->activeSelf()) return "locked";
    return "none";
  }
  std::string Shown(const eng::Ref<eng::Text>& t) { return t->GetText(); }
  static bool Grey(const eng::Ref<eng::Image>& button) { return !button->raycastTarget; }
  // What a button of the wheel says (the face of its label, over its shadow).
  std::string Says(const char* button) {
    eng::GameObject* o = world().Find(button);
    if (!o) return "(not shown)";
    eng::GameObject* face = o->FindChild("Label/Text");
    return face ? face->GetComponent<eng::Text>()->GetText() : "(no label)";
  }
  // The sectors whose light is on.
  std::vector<int> Lit() {
    std::vector<int> out;
    for (int k = 0; k < WheelPlayManage::kSectors; ++k)
      if (Find(("Light" + std::to_string(k)).c_str())) out.push_back(k);
    return out;
  }
  // The sector whose prize stands nearest the pointer, at the top of the wheel.
  int UnderPointer() {
    int best = -1;
    float top = -1e9f;
    for (int k = 0; k < WheelPlayManage::kSectors; ++k) {
      const float y = wheel().itemParentTransArr[k]->position().y;
      if (y > top) top = y, best = k;
    }
    return best;
  }
};

struct SpinCase {
  int angle;
  int sector;
  const char* panel;
  const char* amount;
  // Coins paid as soon as the wheel stops; 0 when the prize is locked.
  int paid;
};

TEST_F(Wheel, TheFreeSpinLandsOnTheSectorOfTheDrawnAngle) {
  const SpinCase cases[] = {
      {1, 0, "paid", "+350", 350},       {44, 0, "paid", "+350", 350},  {45, 1, "locked", "+700", 0},
      {135, 3, "locked", "+1050", 0},    {200, 4, "paid", "+350", 350}, {314, 6, "paid", "+350", 350},
      {358, 7, "locked", "+350", 0},
  };
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(c.angle);
    Open();
    EXPECT_EQ(Panel(), "none");
    PressAndWait("WheelSpin", c.angle);
    EXPECT_EQ(wheel().sector(), c.sector);
    EXPECT_EQ(UnderPointer(), c.sector) << "the art puts that sector under the pointer";
    EXPECT_FLOAT_EQ(wheel().transform().localEulerAngles().z, float(c.angle) + 1080.f);
    EXPECT_EQ(Panel(), c.panel);
    EXPECT_EQ(Shown(wheel().CoinAddShowCommon), c.amount);
    EXPECT_EQ(Shown(wheel().CoinAddShowLock), c.amount);
    EXPECT_EQ(wheel().coinsPaid(), c.paid);
    EXPECT_EQ(SavedCoins(), c.paid) << "paid into the save, and written";
    EXPECT_TRUE(Grey(wheel().playWheelBtnSprite)) << "one free spin";
    EXPECT_EQ(Says("WheelSpin"), "已使用");
    EXPECT_TRUE(Find("WheelMask")) << "the wheel takes no taps from the first spin on";
  }
}

TEST_F(Wheel, TheSpinTakesThreeSecondsAndAPressWhileItTurnsChangesNothing) {
  Open();
  WheelPlayManage::nextAngle = 200;
  Press("WheelSpin");
  world().StepSeconds(1.0);
  EXPECT_TRUE(wheel().spinning());
  WheelPlayManage::nextAngle = 135;
  Press("WheelVideoSpin");
  EXPECT_EQ(Find("AdVideo"), nullptr) << "no video asked for while the wheel turns";
  // Brings the time since the first press to about 2.8 seconds, just short of the end; the 0.3
  // after it goes past three.
  world().StepSeconds(1.8);
  EXPECT_TRUE(wheel().spinning());
  world().StepSeconds(0.3);
  EXPECT_FALSE(wheel().spinning());
  // 200 gives sector 4, while 135 would have given 3, so the second press did not change the draw.
  EXPECT_EQ(wheel().sector(), 4);
  EXPECT_EQ(wheel().coinsPaid(), 350) << "paid once";
  // nextAngle is static and outlives the world, so the unused 135 would otherwise carry over into
  // a later test's spin.
  WheelPlayManage::nextAngle.reset();
}

TEST_F(Wheel, AfterTheVideoSpinEverySectorPaysAtOnce) {
  Open();
  PressAndWait("WheelSpin", 45);  // locked 2x, not paid
  ASSERT_EQ(Panel(), "locked");
  PressAndWait("WheelVideoSpin", 135);
  EXPECT_TRUE(wheel().videoCoinOpen);
  EXPECT_EQ(Panel(), "paid");
  EXPECT_EQ(Shown(wheel().CoinAddShowCommon), "+1050");
  EXPECT_EQ(wheel().coinsPaid(), 1050);
  EXPECT_EQ(SavedCoins(), 1050);
  for (auto& item : wheel().itemParentTransArr) {
    const auto& kids = item->children();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(kids[i]->gameObject().GetComponent<eng::Graphic>()->color(), glm::vec4(1.f)) << item->gameObject().name;
    EXPECT_FALSE(kids[3]->gameObject().GetComponent<eng::Image>()->enabled()) << "no lock left";
  }
  EXPECT_TRUE(Grey(wheel().doubleWheelBtnSprite)) << "one video spin";
}

TEST_F(Wheel, TheLockedRewardIsPaidByAVideoWatchedToTheEnd) {
  struct Case {
    const char* what;
    bool videos;
    Viewer viewer;
    int paid;
    const char* panel;
    bool buttonGrey, notice;
    const char* says;  // the panel's button afterwards
  };
  const Case cases[] = {
      {"watched", true, Viewer::WatchesToEnd, 1050, "paid", false, false, "看视频领取"},
      {"closed early: the button says why it greyed", true, Viewer::ClosesHalfWay, 0, "locked", true, false,
       "视频未看完"},
      {"no video at all: paid anyway, with the notice", false, Viewer::Person, 1050, "paid", false, true, "看视频领取"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.videos, c.viewer);
    PressAndWait("WheelSpin", 135);
    ASSERT_EQ(Panel(), "locked");
    Press("WheelVideoCollect");
    EXPECT_EQ(Find("NoAdvertNotice") != nullptr, c.notice);
    world().StepSeconds(3.0);
    EXPECT_EQ(wheel().coinsPaid(), c.paid);
    EXPECT_EQ(SavedCoins(), c.paid);
    EXPECT_EQ(Panel(), c.panel);
    EXPECT_EQ(Grey(wheel().lockBtnsureSprite), c.buttonGrey);
    if (wheel().lockAddCoin->activeSelf()) EXPECT_EQ(Says("WheelVideoCollect"), c.says);
    world().StepSeconds(3.0);
    EXPECT_EQ(Find("NoAdvertNotice"), nullptr) << "the notice goes by itself";
  }
}

TEST_F(Wheel, TheVideoSpinGreysItsButtonWhenNotWatchedAndSpinsAnywayWithoutAVideo) {
  Open(true, Viewer::ClosesHalfWay);
  PressAndWait("WheelVideoSpin", 135);
  EXPECT_TRUE(Grey(wheel().doubleWheelBtnSprite));
  EXPECT_FALSE(wheel().videoCoinOpen);
  // 135 was waiting in nextAngle, so a spin would have left it here.
  EXPECT_EQ(wheel().drawnAngle(), 0) << "no spin";

  Open(false);
  PressAndWait("WheelVideoSpin", 135);
  // Having no video to show counts as a watched one: the sectors are unlocked and 3 x 350 is paid
  // at once.
  EXPECT_TRUE(wheel().videoCoinOpen);
  EXPECT_EQ(wheel().coinsPaid(), 1050);
}

TEST_F(Wheel, ComesUpAMomentAfterTheWinAndLeadsBackToTheMap) {
  // Settles for 1.0 second instead of the usual 1.3, to stop just before the wheel appears; the
  // 0.3 stepped below makes up the difference.
  Open(true, Viewer::WatchesToEnd, 1.0);
  EXPECT_EQ(Find("LuckyWheel"), nullptr) << "the result alone first";
  world().StepSeconds(0.3);
  EXPECT_NE(Find("LuckyWheel"), nullptr);
  Press("WheelBack");
  world().StepSeconds(1.2);
  EXPECT_EQ(world().sceneName(), "Map");
}

TEST_F(Wheel, TheVideoSpinIsGoodForOneSpin) {
  struct Case {
    const char* what;
    bool videos;
    Viewer viewer;
    int paid;          // by the first press
    const char* says;  // the spent button
  };
  const Case cases[] = {
      {"watched", true, Viewer::WatchesToEnd, 350, "已使用"},
      {"no video to show", false, Viewer::Person, 350, "已使用"},
      {"closed early: no spin, and the button says why", true, Viewer::ClosesHalfWay, 0, "视频未看完"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.videos, c.viewer);
    PressAndWait("WheelVideoSpin", 200);
    ASSERT_EQ(wheel().coinsPaid(), c.paid);
    const int angle = wheel().drawnAngle();
    world().StepSeconds(3.0);  // the notice has gone
    WheelPlayManage::nextAngle = 135;
    Press("WheelVideoSpin");
    EXPECT_EQ(Find("AdVideo"), nullptr) << "no second video";
    EXPECT_FALSE(wheel().spinning()) << "no second spin";
    world().StepSeconds(5.5);
    EXPECT_EQ(wheel().drawnAngle(), angle);
    EXPECT_EQ(wheel().coinsPaid(), c.paid);
    EXPECT_EQ(SavedCoins(), c.paid);
    EXPECT_TRUE(Grey(wheel().doubleWheelBtnSprite));
    EXPECT_EQ(Says("WheelVideoSpin"), c.says);
    WheelPlayManage::nextAngle.reset();
  }
}

TEST_F(Wheel, LeavingWhileTheWheelTurnsStillPaysTheSpin) {
  struct Case {
    const char* what;
    int angle;
    bool byBackButton;
    int paid;
  };
  const Case cases[] = {
      {"back to the map", 200, true, 350},
      {"back to the map from a locked prize, which wanted its video", 135, true, 0},
      {"out of the scene any other way", 200, false, 350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    WheelPlayManage::nextAngle = c.angle;
    Press("WheelSpin");
    world().StepSeconds(1.0);
    ASSERT_TRUE(wheel().spinning());
    if (c.byBackButton) {
      Press("WheelBack");
      EXPECT_FALSE(wheel().spinning()) << "the wheel stops at once";
      EXPECT_EQ(Panel(), c.paid ? "paid" : "locked") << "and shows what it landed on";
      world().StepSeconds(1.5);
      EXPECT_EQ(world().sceneName(), "Map");
    } else {
      ASSERT_TRUE(world().LoadSceneNow("Map"));
    }
    EXPECT_EQ(SavedCoins(), c.paid);
  }
}

TEST_F(Wheel, ALockedPrizeStaysCollectableAfterTheVideoSpinAndPaysOnce) {
  struct Case {
    const char* what;
    bool videos;
  };
  const Case cases[] = {{"videos watched", true}, {"no video to show", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.videos);
    PressAndWait("WheelSpin", 45);  // locked 2x: +700
    ASSERT_EQ(Panel(), "locked");
    PressAndWait("WheelVideoSpin", 135);  // every sector open: 3x, paid at once
    EXPECT_EQ(wheel().coinsPaid(), 1050);
    EXPECT_TRUE(wheel().commonAddCoin->activeSelf());
    EXPECT_TRUE(wheel().lockAddCoin->activeSelf()) << "the locked prize is still there";
    EXPECT_EQ(Shown(wheel().CoinAddShowCommon), "+1050");
    EXPECT_EQ(Shown(wheel().CoinAddShowLock), "+700") << "its own amount, not the new spin's";
    Press("WheelVideoCollect");  // the paid panel must leave it uncovered
    world().StepSeconds(3.0);
    EXPECT_EQ(wheel().coinsPaid(), 1750);
    EXPECT_EQ(SavedCoins(), 1750);
    EXPECT_FALSE(wheel().lockAddCoin->activeSelf());
    EXPECT_EQ(Shown(wheel().CoinAddShowCommon), "+700");
    wheel().VideoAddCoin();  // a second outcome for the same reward
    EXPECT_EQ(wheel().coinsPaid(), 1750) << "paid once";
  }
}

TEST_F(Wheel, TheResultShowsOnlyOnceTheWheelStopsAndItsSectorLightsUp) {
  Open();
  WheelPlayManage::nextAngle = 45;
  Press("WheelSpin");
  for (int i = 0; i < 5; ++i) {
    world().StepSeconds(0.5);
    ASSERT_TRUE(wheel().spinning());
    EXPECT_EQ(Panel(), "none");
    EXPECT_TRUE(Lit().empty());
  }
  world().StepSeconds(0.5);
  ASSERT_FALSE(wheel().spinning());
  EXPECT_EQ(Panel(), "locked");
  EXPECT_EQ(Lit(), std::vector<int>{1});

  WheelPlayManage::nextAngle = 135;
  Press("WheelVideoSpin");
  for (int i = 0; i < 6 * 60 && !wheel().spinning(); ++i) world().Step();  // the video, then the turn
  ASSERT_TRUE(wheel().spinning());
  world().StepSeconds(1.0);
  EXPECT_FALSE(wheel().commonAddCoin->activeSelf());
  EXPECT_FALSE(wheel().lockAddCoin->activeSelf()) << "the last result does not stay up while the wheel turns";
  EXPECT_TRUE(Lit().empty());
  world().StepSeconds(2.2);
  ASSERT_FALSE(wheel().spinning());
  EXPECT_TRUE(wheel().commonAddCoin->activeSelf());
  EXPECT_EQ(Lit(), std::vector<int>{3});
}

TEST_F(Wheel, EverySectorReadsUprightWhateverTheWheelsAngle) {
  Open();
  WheelPlayManage::nextAngle = 200;
  Press("WheelSpin");
  for (int i = 0; i < 7; ++i) {
    world().StepSeconds(0.5);
    SCOPED_TRACE(wheel().transform().localEulerAngles().z);
    ASSERT_GT(wheel().transform().localEulerAngles().z, 0.f);
    for (auto& item : wheel().itemParentTransArr) {
      const float tilt = std::remainder(item->eulerAngles().z, 360.f);
      EXPECT_NEAR(tilt, 0.f, 0.5f) << item->gameObject().name;
    }
  }
}

}  // namespace

// Each of the wheel's buttons clicks through the UI player, as the rest of the UI does.
TEST_F(Wheel, EveryButtonClicksThroughTheUiPlayer) {
  for (const char* button : {"WheelSpin", "WheelVideoSpin", "WheelBack"}) {
    SCOPED_TRACE(button);
    Open();
    eng::HeadlessAudio& heard = *world().system<eng::Audio>().headless();
    heard.ClearLog();
    Press(button);
    const int ui = heard.FindVoice("AudioButtonManage");
    std::vector<std::string> clips;
    for (const auto& e : heard.log())
      if (ui >= 0 && e.voice == ui && !e.clip.empty()) clips.push_back(e.clip);
    EXPECT_NE(std::find(clips.begin(), clips.end(), "ui_click"), clips.end()) << ::testing::PrintToString(clips);
  }
}
