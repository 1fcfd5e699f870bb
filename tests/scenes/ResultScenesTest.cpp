// The scenes after a fight: the saved animal in its pose, and the buttons that
// lead back to the map or into the same fight again.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/MainParameter.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/Animator.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "player/CharactorControl.hpp"
#include "player/PlayerMove.hpp"
#include "progress/WriteInfo.hpp"
#include "scenes/Scenes.hpp"

namespace {

namespace fs = std::filesystem;

// Drives the scenes that follow a fight with injected button presses and stepped time, then reads
// what came of it: the scene's name, the animal shown, the coin texts. SetUp empties a data folder
// before a scene is loaded, and TearDown deletes it. The tests reach the game's singletons only
// after LoadSceneNow, and give a press more than a second before they look at the scene it leads
// to.
class ResultScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration outlasts a single test, so one known scene name stands for the whole set and
    // keeps it from being registered twice.
    if (!eng::World::HasScene("LoseDragon")) RegisterAllScenes();
    eng::Debug::SetEcho(false);
    eng::Screen::SetSize(540, 960);
    dir = fs::temp_directory_path() /
          ("dd_result_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier process with the same id would otherwise supply an old save.
    fs::remove_all(dir);
    eng::Storage::SetDataDir(dir.string());
  }
  void TearDown() override {
    // The world is a member and outlives this method, so storage is turned away from the folder
    // before the folder goes.
    eng::Storage::SetDataDir("");
    fs::remove_all(dir);
  }
  void Press(const std::string& name) {
    eng::GameObject* o = world.Find(name);
    ASSERT_NE(o, nullptr) << name;
    // The press is set for the next frame, and the three frames stepped below carry it through.
    world.system<eng::Input>().InjectPress(o->transformAs<eng::RectTransform>().ScreenRect().center(),
                                           world.clock.frameCount + 1);
    world.StepFrames(3);
  }
  // The animal shown, and the state its animator is told.
  std::pair<std::string, int> Animal() {
    eng::GameObject* holder = world.Find("Animal");
    // The first active child wins; with none active the answer is an empty name and -1.
    for (eng::Transform* c : holder->transform().children())
      if (c->gameObject().activeSelf())
        return {c->gameObject().name, c->gameObject().GetComponent<eng::Animator>()->GetInteger("StateNum")};
    return {"", -1};
  }
  fs::path dir;
  eng::World world{1};
};

TEST_F(ResultScenes, TheLossOffersTheSameFightAgainOrTheMap) {
  ASSERT_TRUE(world.LoadSceneNow("LoseDragon"));
  world.StepFrames(2);
  EXPECT_EQ(Animal(), (std::pair<std::string, int>{"bear", CharactorControl::kDead}));
  // Set by hand after the load, as if a level had been chosen, so the checks in Game can tell
  // whether retry kept both values.
  MainParameter::parameterInstance->monsterTypeland = 20;
  MainParameter::parameterInstance->bossLevelStarNum = 2;
  Press("retry");
  world.StepSeconds(1.2);
  EXPECT_EQ(world.sceneName(), "Game");
  EXPECT_EQ(MainParameter::parameterInstance->monsterTypeland, 20) << "the hub still carries the choice";
  EXPECT_EQ(MainParameter::parameterInstance->bossLevelStarNum, 2);

  ASSERT_TRUE(world.LoadSceneNow("LoseDragon"));
  world.StepFrames(2);
  Press("map");
  world.StepSeconds(1.2);
  EXPECT_EQ(world.sceneName(), "Map");
}

TEST_F(ResultScenes, TheWinCheersAndLeadsBackToTheMap) {
  ASSERT_TRUE(world.LoadSceneNow("WinSceneNew"));
  world.StepFrames(2);
  EXPECT_EQ(Animal(), (std::pair<std::string, int>{"bear", CharactorControl::kVictory}));
  Press("map");
  world.StepSeconds(1.2);
  EXPECT_EQ(world.sceneName(), "Map");
}

// A second death without a revival ends the fight in the loss scene.
TEST_F(ResultScenes, ASecondDeathLoadsTheLossScene) {
  ASSERT_TRUE(world.LoadSceneNow("Game"));
  world.StepSeconds(1.5);
  PlayerMove& p = *PlayerMove::playMoveInstance;
  // Marks the revival as used up before the death, so this one counts as the second.
  p.isRedie = true;
  p.CharactorDie();
  world.StepSeconds(3.8);
  EXPECT_EQ(world.sceneName(), "LoseDragon");
}

}  // namespace

namespace {

// The win scene shows what the level paid and the total the win saved.
TEST_F(ResultScenes, TheWinShowsTheCoinsPaidAndTheTotal) {
  ASSERT_TRUE(world.LoadSceneNow("WinSceneNew"));
  // 75 and 575 differ so that swapped texts would fail; 575 also shows that the new save began
  // with no coins.
  MainParameter::parameterInstance->clearCoinNum = 75;
  WriteInfo::writeInfoInstance->CoinAdd(575);
  world.StepFrames(2);
  EXPECT_EQ(world.Find("CoinGetText")->GetComponent<eng::Text>()->text, "+75");
  EXPECT_EQ(world.Find("CoinAllText")->GetComponent<eng::Text>()->text, "575");
}

}  // namespace

namespace {

// Every scene of a round on the map has a tune of its own, the loss too.
TEST_F(ResultScenes, EachSceneOfARoundPlaysItsOwnTune) {
  const std::pair<const char*, const char*> cases[] = {{"Map", "music_map"},      {"Game", "music_fight"},
                                                       {"WinSceneNew", "music_win"}, {"LoseDragon", "music_lose"},
                                                       {"Shop", "music_shop"}};
  for (auto [scene, tune] : cases) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(world.LoadSceneNow(scene));
    world.StepFrames(2);
    const eng::AudioClip* playing = world.system<eng::Audio>().currentMusic();
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->name, tune);
  }
}

}  // namespace
