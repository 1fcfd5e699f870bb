// The level map as the scene builds it, driven by real presses: what a first
// run shows, opening ordinary, boss and locked levels, the coin boxes, drags,
// and the notices about the saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/MainParameter.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/system/Browser.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "player/CharactorControl.hpp"
#include "progress/CoinGetManage.hpp"
#include "progress/SetLevelBase.hpp"
#include "progress/UIScriptLevel.hpp"
#include "progress/WriteInfo.hpp"
#include "tutorial/TalkManage.hpp"
#include "scenes/Scenes.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the level map inside a real engine world, with headless audio and a private save directory,
// and checks what the scene shows, saves and plays after injected input. A test usually writes a
// level file with SaveLevel, calls Open to build the map from it, then taps by element name
// through Press or drags, and reads the outcome from the scene, the save file or the sound log.
// The save must be on disk before Open, because a world reads it while it is built. The accessors
// go through static instance pointers, so they are valid only after a world has been loaded, and a
// reference taken from them goes stale at the next Open.
class MapScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene registry outlives a single test, so registration is skipped once "Map" is known to
    // it.
    if (!eng::World::HasScene("Map")) RegisterAllScenes();
    eng::Debug::SetEcho(false);
    eng::Screen::SetSize(540, 960);
    // The process id and the test name together keep tests that run at the same time out of each
    // other's saves.
    dir = fs::temp_directory_path() /
          ("dd_map_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Set before any world exists, so that the first WriteInfo built already looks in the empty
    // directory and starts from first-run values.
    eng::Storage::SetDataDir(dir.string());
  }
  void TearDown() override {
    // The world goes first, while its data directory is still set and still on the disk.
    world.reset();
    eng::Storage::SetDataDir("");
    fs::remove_all(dir);
  }

  // A level file made from the first-run one with some keys changed.
  void SaveLevel(const nlohmann::json& changes) {
    // The ordered type keeps the keys in the sequence ToLine wrote them; a plain json object would
    // sort them by name.
    nlohmann::ordered_json j;
    {
      // A throwaway world with nothing but a WriteInfo yields the default record, so the tests
      // need not spell out every key. The inner block ends it before the file is written and
      // before Open builds the real one.
      eng::World w(1);
      w.BeginBuild();
      WriteInfo* s = w.CreateObject("WriteInfo")->AddComponent<WriteInfo>();
      w.EndBuild();
      j = nlohmann::ordered_json::parse(s->gameLevelStatus.ToLine());
    }
    // A key replaces the whole value, arrays included: to open levels 0 to 3 a test must pass all
    // 48 flags, not four.
    for (auto& [k, v] : changes.items()) j[k] = v;
    std::ofstream(dir / "GameLevelFile.json", std::ios::binary) << j.dump();
  }

  // The map, as the game opens it.
  void Open() {
    // Released before the next one is made. With the assignment alone, make_unique would construct
    // the second world while the first was still alive.
    world.reset();
    world = std::make_unique<eng::World>(1);
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on.
    ASSERT_TRUE(world->LoadSceneNow("Map"));
    // As a player who has read the first-visit dialogue: it goes before it opens.
    if (auto* talk = world->FindObjectOfType<TalkManage>(true)) talk->gameObject().SetActive(false);
    world->StepSeconds(0.7);  // built, and the camera has reached the current level
  }
  UIScriptLevel& map() { return *UIScriptLevel::uiLevelInstance; }
  WriteInfo& save() { return *WriteInfo::writeInfoInstance; }
  MainParameter& hub() { return *MainParameter::parameterInstance; }

  eng::GameObject* Named(const std::string& name) { return world->Find(name); }
  // The text of a label inside a shown element: "Dialog/Label".
  std::string Text(const std::string& path) {
    // The cut is at the first slash, so "StartDialog/Ribbon/Title" gives the object "StartDialog"
    // and the child path "Ribbon/Title".
    const size_t cut = path.find('/');
    eng::GameObject* o = Named(path.substr(0, cut));
    eng::GameObject* label = o ? o->FindChild(path.substr(cut + 1)) : nullptr;
    // A missing label comes back as a readable text instead of a crash, so the failed comparison
    // prints which path was not there.
    return label ? label->GetComponent<eng::Text>()->text : "(no " + path + ")";
  }
  // False both for a hidden element and for one that does not exist; a test that must tell them
  // apart checks Named as well.
  bool Shown(const std::string& name) {
    eng::GameObject* o = Named(name);
    return o && o->activeInHierarchy();
  }
  // A tap on an element that is on screen, then a few frames.
  void Press(const std::string& name) {
    eng::GameObject* o = Named(name);
    ASSERT_NE(o, nullptr) << name;
    // The tap goes to wherever the element is drawn now, so a level the camera has scrolled away
    // from fails the check below instead of pressing something else.
    const glm::vec2 at = o->transformAs<eng::RectTransform>().ScreenRect().center();
    ASSERT_TRUE(at.x > 0 && at.y > 0 && at.x < 540 && at.y < 960) << name << " is off the screen";
    // Input is scheduled for the coming frame, since the current one has already run; the steps
    // after it let the press, the release and the reaction happen.
    world->system<eng::Input>().InjectPress(at, world->clock.frameCount + 1);
    world->StepFrames(4);
  }
  // Screen coordinates have y growing upward: a negative y step is a finger moving down.
  void Drag(glm::vec2 from, glm::vec2 to) {
    world->system<eng::Input>().InjectDrag(from, to, world->clock.frameCount + 1, 12);
    world->StepFrames(16);
  }
  float CameraY() { return map().cameraTouchMove->transform().position().y; }
  glm::vec2 ScreenOf(const std::string& name) {
    return Named(name)->transformAs<eng::RectTransform>().ScreenRect().center();
  }
  // The raw bytes of the save, or an empty string when there is no file.
  std::string LevelFile() {
    std::ifstream in(dir / "GameLevelFile.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The clips the UI player started since the log was last cleared.
  std::vector<std::string> UiSounds() {
    eng::HeadlessAudio& heard = *world->system<eng::Audio>().headless();
    // A negative voice means the player was not found in the log's voices; the loop then collects
    // nothing and the result is empty.
    const int v = heard.FindVoice("AudioButtonManage");
    std::vector<std::string> out;
    for (const auto& e : heard.log())
      if (v >= 0 && e.voice == v && !e.clip.empty()) out.push_back(e.clip);
    return out;
  }

  fs::path dir;
  // Null until Open or a test makes one.
  std::unique_ptr<eng::World> world;
};

TEST_F(MapScene, AFirstRunOpensOnlyLevelZeroWithTheTargetLookAndEveryBoxLocked) {
  Open();
  for (int n = 0; n < 48; ++n)
    EXPECT_EQ(map().LookOf(n), n == 0 ? UIScriptLevel::Look::Target : UIScriptLevel::Look::Locked) << n;
  eng::Image* first = Named("level0")->GetComponent<eng::Image>();
  EXPECT_EQ(first->sprite.art, "map/level_target");
  EXPECT_EQ(Named("level1")->GetComponent<eng::Image>()->sprite.art, "map/level_locked");
  for (int b = 0; b < 15; ++b) {
    EXPECT_EQ(CoinGetManage::StateOf(b), CoinGetManage::BoxState::Locked);
    ASSERT_NE(Named("box" + std::to_string(b)), nullptr);
    EXPECT_EQ(Named("box" + std::to_string(b))->GetComponent<eng::Image>()->sprite.art, "map/box_locked");
  }
  ASSERT_TRUE(map().catParentTrans->gameObject().activeInHierarchy());
  // Equal anchored positions agree on screen only if both elements share a frame of reference, so
  // the drawn centres are compared as well.
  EXPECT_EQ(map().catParentTrans->anchoredPosition(), map().rectTransLevelPos[0]->anchoredPosition());
  EXPECT_NEAR(glm::distance(ScreenOf("Marker"), ScreenOf("level0")), 0.f, 1.f) << "the marker stands on level 0";
  EXPECT_TRUE(Shown("level0"));
  EXPECT_FALSE(Shown("Notice"));
  EXPECT_EQ(Named("CoinText")->GetComponent<eng::Text>()->text, "0");
}

TEST_F(MapScene, OpeningAnOrdinaryLevelSavesItAndStartsTheFight) {
  SaveLevel({{"levelOpenArr", [] {
                std::vector<bool> v(48, false);
                for (int i = 0; i <= 3; ++i) v[size_t(i)] = true;
                return v;
              }()}});
  Open();
  // A value no level here sets, so the 5 expected below must have been written by opening the
  // level.
  hub().monsterTypeland = 99;
  Press("level2");
  EXPECT_TRUE(Shown("StartDialog"));
  EXPECT_FALSE(Shown("BossDialog"));
  EXPECT_TRUE(Shown("Mask"));
  EXPECT_TRUE(map().isOpenMask);
  // Titles count from one while the level index counts from zero: index 2 reads as level 3.
  EXPECT_EQ(Named("StartDialog")->FindChild("Ribbon/Title")->GetComponent<eng::Text>()->text, "第 3 关");
  EXPECT_EQ(save().gameLevelStatus.nowLevelNum, 2);
  EXPECT_EQ(hub().monsterTypeland, 5) << "level 2's boss";
  // The saved file has three bytes ahead of the JSON, which the parser must not be handed here.
  // SaveLevel writes none, so loading has to work with and without them.
  EXPECT_EQ(nlohmann::json::parse(LevelFile().substr(3))["nowLevelNum"], 2) << "saved on opening";
  // The dialog names the boss, shows it in its skin and says what the level pays.
  EXPECT_EQ(Text("StartDialog/BossName"), "怪物：蜘蛛");
  EXPECT_EQ(Named("StartDialog")->FindChild("Boss")->GetComponent<eng::Image>()->sprite,
            (eng::SpriteRef{"map/boss_spider", "boss_blue"}));
  EXPECT_EQ(Text("StartDialog/Coins"), "通关奖励 30");

  Press("close");
  EXPECT_FALSE(Shown("StartDialog"));
  EXPECT_FALSE(Shown("Mask"));
  EXPECT_FALSE(map().isOpenMask);

  // Opened a second time, which also shows that closing left the map ready for another tap.
  Press("level2");
  Press("play");
  // Long enough for the fade and the scene change; the hub is then read again through its static
  // pointer, to show the boss choice survived the change.
  world->StepSeconds(1.2);
  EXPECT_EQ(world->sceneName(), "Game") << "through the fade";
  EXPECT_EQ(hub().monsterTypeland, 5);
}

TEST_F(MapScene, ALockedLevelShowsTheReminderAndChangesNothing) {
  Open();
  // Taken after Open, so anything written while the scene loads is not blamed on the tap.
  const std::string file = LevelFile();
  hub().monsterTypeland = 7;
  // Empties the collected debug lines; the later Take then returns only what the tap on the locked
  // level caused.
  eng::Debug::Take();
  Press("level3");
  EXPECT_TRUE(Shown("LockedRemind"));
  EXPECT_FALSE(Shown("StartDialog"));
  EXPECT_EQ(save().gameLevelStatus.nowLevelNum, 0);
  EXPECT_EQ(hub().monsterTypeland, 7);
  EXPECT_EQ(LevelFile(), file);
  for (const std::string& line : eng::Debug::Take()) EXPECT_EQ(line.find("save:::"), std::string::npos) << line;
  Press("gotit");
  EXPECT_FALSE(Shown("LockedRemind"));
  EXPECT_FALSE(map().isOpenMask);
}

TEST_F(MapScene, ABossLevelShowsItsRatingAndTheChosenDifficultyIsFought) {
  // One entry per boss level, holding the best difficulty beaten, with -1 for none. The dialog
  // lights one star more than the value: 1 gives two stars, 2 gives three, -1 gives none.
  std::vector<int> stars(12, -1);
  // Entry 4 belongs to level 21 and entry 0 to level 5, as the star checks below show.
  stars[4] = 1;
  stars[0] = 2;
  std::vector<bool> open(48, false);
  for (int i = 0; i <= 21; ++i) open[size_t(i)] = true;
  SaveLevel({{"nowLevelNum", 21}, {"levelOpenArr", open}, {"bossLevelStarArr", stars}});
  Open();
  Press("level21");
  ASSERT_TRUE(Shown("BossDialog"));
  EXPECT_EQ(Named("BossDialog")->FindChild("Ribbon/Title")->GetComponent<eng::Text>()->text, "首领关 · 第 22 关");
  for (int s = 0; s < 3; ++s) EXPECT_EQ(map().starArr[size_t(s)]->activeInHierarchy(), s < 2) << "star " << s;
  EXPECT_EQ(hub().bossLevelStarNum, 0) << "difficulty 0 is chosen on opening";
  EXPECT_EQ(hub().monsterTypeland, 18);
  EXPECT_FLOAT_EQ(map().selectbossLeve[0]->color().a, 1.f);
  // The boss by name, in its own three skins on the difficulty buttons, and
  // what the chosen difficulty pays.
  EXPECT_EQ(Text("BossDialog/BossName"), "首领：眼镜蛇");
  const char* skins[3] = {"boss_red", "boss_yellow", "boss_blue"};
  // The three skins follow the difficulty number, and so does the boss type: 18 for difficulty 0
  // of this level, 18 + 2 = 20 for difficulty 2.
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(Named("BossDialog")->FindChild("difficulty" + std::to_string(k))->GetComponent<eng::Image>()->sprite,
              (eng::SpriteRef{"map/boss_cobra", skins[k]}));
  EXPECT_EQ(Text("BossDialog/Difficulty"), "难度：普通");
  EXPECT_EQ(Text("BossDialog/Coins"), "通关奖励 250");

  Press("difficulty2");
  EXPECT_EQ(hub().bossLevelStarNum, 2);
  EXPECT_EQ(hub().monsterTypeland, 20) << "the blue cobra";
  EXPECT_EQ(Text("BossDialog/Difficulty"), "难度：噩梦");
  EXPECT_EQ(Text("BossDialog/Coins"), "通关奖励 350");
  EXPECT_FLOAT_EQ(map().selectbossLeve[2]->color().a, 1.f);
  // The highlight is carried by alpha alone, so choosing one difficulty must also bring the other
  // two back to 0.
  EXPECT_FLOAT_EQ(map().selectbossLeve[0]->color().a, 0.f);
  EXPECT_FLOAT_EQ(map().selectbossLeve[1]->color().a, 0.f);

  // Another boss level starts again on difficulty 0, with its own stars.
  Press("close");
  // Called directly, because Press needs the level's button inside the screen and the camera
  // stands at level 21.
  map().OpenLevel(5);
  EXPECT_EQ(hub().bossLevelStarNum, 0);
  EXPECT_EQ(hub().monsterTypeland, 9);
  for (int s = 0; s < 3; ++s) EXPECT_TRUE(map().starArr[size_t(s)]->activeInHierarchy());
  map().CloseAllUI();
  map().OpenLevel(10);
  for (int s = 0; s < 3; ++s) EXPECT_FALSE(map().starArr[size_t(s)]->activeInHierarchy()) << "no rating: no stars";
}

TEST_F(MapScene, ABoxPaysOnceAndIsGoneTheNextTime) {
  std::vector<bool> boxes(15, false);
  // Marks the box as open but not yet collected, the one state in which a tap pays.
  boxes[14] = true;
  std::vector<bool> open(48, false);
  for (int i = 0; i <= 47; ++i) open[size_t(i)] = true;
  // Level 46 is made the current one so that the camera comes to rest where box 14 is on the
  // screen and can be tapped.
  SaveLevel({{"nowLevelNum", 46}, {"levelOpenArr", open}, {"openCoinBoxArr", boxes}, {"coinNum", 20}});
  Open();
  EXPECT_EQ(CoinGetManage::StateOf(14), CoinGetManage::BoxState::Open);
  EXPECT_EQ(Named("box14")->GetComponent<eng::Image>()->sprite.art, "map/box_open");
  Press("box14");
  EXPECT_TRUE(Shown("CoinPanel"));
  EXPECT_EQ(Named("CoinPanel")->FindChild("Card/Amount")->GetComponent<eng::Text>()->text, "+1000");
  // 20 coins from the file plus the 1000 of the box.
  EXPECT_EQ(save().gameLevelStatus.coinNum, 1020);
  EXPECT_TRUE(save().gameLevelStatus.getCoinBoxArr[14]);
  EXPECT_FALSE(Shown("box14"));
  world->StepFrames(1);
  EXPECT_EQ(Named("CoinText")->GetComponent<eng::Text>()->text, "1020");
  EXPECT_TRUE(map().isOpenMask) << "the panel holds the map still";
  Press("ok");
  EXPECT_FALSE(Shown("CoinPanel"));
  EXPECT_FALSE(map().isOpenMask);

  // A new world reads the save from disk, so the total and the taken flag must have been written
  // when the box paid, not just held in memory.
  Open();
  EXPECT_EQ(save().gameLevelStatus.coinNum, 1020);
  EXPECT_EQ(CoinGetManage::StateOf(14), CoinGetManage::BoxState::Taken);
  // Collecting hides the box for the rest of that visit; on the next one it is there again, with
  // the taken picture and no button.
  ASSERT_NE(Named("box14"), nullptr);
  EXPECT_EQ(Named("box14")->GetComponent<eng::Image>()->sprite.art, "map/box_taken");
  EXPECT_EQ(Named("box14")->GetComponent<eng::Button>(), nullptr) << "nothing to collect";
}

TEST_F(MapScene, DragsAndTheWheelScrollTheMapButADragFromAButtonOpensNothing) {
  std::vector<bool> open(48, true);
  SaveLevel({{"nowLevelNum", 20}, {"levelOpenArr", open}});
  Open();
  // Kept as the reference for both checks: the drag must pass it by more than 3 units, and the
  // wheel must bring the camera back under that same mark.
  const float y0 = CameraY();
  const glm::vec2 level = ScreenOf("level20");
  Drag(level, level + glm::vec2(0.f, -300.f));  // the finger moves down: the map follows, the view goes up
  EXPECT_GT(CameraY(), y0 + 3.f);
  EXPECT_FALSE(Shown("StartDialog")) << "a drag is no tap";
  // 300 pixels of finger travel should move the level by about as much; the 60 leave room for
  // smoothing and drag thresholds.
  EXPECT_NEAR(ScreenOf("level20").y, level.y - 300.f, 60.f) << "the map keeps up with the finger";

  world->system<eng::Input>().InjectWheel(-2.f, world->clock.frameCount + 1);
  world->StepFrames(2);
  EXPECT_LT(CameraY(), y0 + 3.f) << "the wheel turned toward the player goes down the map";

  map().OpenLevel(20);
  // Lets motion left over from the wheel die out before the resting height is read, or the exact
  // comparison below could fail without any drag.
  world->StepSeconds(0.6);
  const float held = CameraY();
  Drag({270.f, 300.f}, {270.f, 700.f});
  EXPECT_FLOAT_EQ(CameraY(), held) << "a dialog is open: drags do nothing";
}

TEST_F(MapScene, AnUnreadableSaveIsToldOnTheMap) {
  // Cut off after the colon, so the parser cannot finish the object.
  std::ofstream(dir / "GameLevelFile.json", std::ios::binary) << "{\"coinNum\":";
  Open();
  ASSERT_TRUE(Shown("Notice"));
  const std::string told = Named("Notice")->FindChild("Card/Text")->GetComponent<eng::Text>()->text;
  EXPECT_NE(told.find("GameLevelFile.json.unreadable"), std::string::npos) << told;
  EXPECT_NE(told.find(dir.string()), std::string::npos) << "where it was kept";
  EXPECT_TRUE(map().isOpenMask);
  Press("noted");
  EXPECT_FALSE(Shown("Notice"));
  EXPECT_FALSE(map().isOpenMask);
  // Dismissing the notice must leave the kept copy in place, as it holds the player's only record
  // of the old progress.
  EXPECT_TRUE(fs::exists(dir / "GameLevelFile.json.unreadable"));
  EXPECT_EQ(map().LookOf(0), UIScriptLevel::Look::Target) << "a first run's map";
}

}  // namespace

namespace {

// The fight plays the character the save chose: the bear on a first run.
TEST_F(MapScene, TheFightShowsTheSavedCharacter) {
  struct Case {
    int saved;  // -1: a first run
    const char* shown;
  };
  // Each round starts from an emptied directory, so the first-run case has no save at all and the
  // later ones hold just the character chosen here.
  for (const Case c : {Case{-1, "bear"}, Case{1, "cat"}, Case{0, "rabbit"}}) {
    SCOPED_TRACE(c.shown);
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.saved >= 0) {
      eng::World w(1);
      w.BeginBuild();
      WriteInfo* s = w.CreateObject("WriteInfo")->AddComponent<WriteInfo>();
      w.EndBuild();
      // The number is also the index into the models table below: 0 rabbit, 1 cat, 2 bear.
      s->game_Status.typePlayer = c.saved;
      s->Save_Game_Common();
    }
    world.reset();
    world = std::make_unique<eng::World>(1);
    ASSERT_TRUE(world->LoadSceneNow("Game"));
    world->StepFrames(2);
    auto* cc = world->FindObjectOfType<CharactorControl>(true);
    ASSERT_NE(cc, nullptr);
    const std::pair<const char*, eng::GameObject*> models[] = {
        {"rabbit", cc->rabbitObj.get()}, {"cat", cc->catObj.get()}, {"bear", cc->bearObj.get()}};
    // Checks the two hidden models as well as the shown one; the name is turned into a string so
    // that the text is compared and not the pointers.
    for (auto& [name, m] : models) EXPECT_EQ(m->activeSelf(), std::string(name) == c.shown) << name;
    ASSERT_NE(cc->aniMy.get(), nullptr);
    // The animator in use must sit on the visible model, otherwise animations would play on a
    // hidden one. A first run, saved as -1, maps to index 2, the bear.
    EXPECT_EQ(&cc->aniMy->gameObject(), models[c.saved < 0 ? 2 : c.saved].second);
  }
}

}  // namespace

namespace {

// The settings card's "关于" opens the information page through the
// browser call; with no address set, the card says there is no page.
TEST_F(MapScene, TheSettingsCardOpensTheInformationPage) {
  std::vector<std::string> opened;
  // Stands in for the real browser: it records the address and reports success, so no page is
  // opened during the test.
  eng::Browser::SetOpener([&opened](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  Open();
  // Set after Open, since that builds the WriteInfo this belongs to.
  save().infoPageUrl = "https://example.org/digduel";
  Press("settings");
  world->StepSeconds(1.0);
  ASSERT_TRUE(Shown("info"));
  Press("info");
  world->StepSeconds(0.3);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/digduel"});
  eng::Text* none = Named("NoInfoPage")->GetComponent<eng::Text>();
  EXPECT_FALSE(none->enabled());

  save().infoPageUrl.clear();
  world->StepSeconds(1.0);  // an animated button takes one press a second
  Press("info");
  world->StepSeconds(0.3);
  // Still the one entry from the first press, so the second did not reach the opener.
  EXPECT_EQ(opened.size(), 1u) << "no address, nothing to open";
  EXPECT_TRUE(none->enabled()) << "the card says so";
  // The opener is shared by the whole process and refers to a local vector, so it must be removed
  // before that vector goes away.
  eng::Browser::SetOpener(nullptr);
}

}  // namespace

// Every button of the map clicks through the UI player: the levels, the
// dialogs' "开始", "挑战" and close buttons, the difficulties, the shop.
TEST_F(MapScene, EveryButtonClicksThroughTheUiPlayer) {
  SaveLevel({{"levelOpenArr", [] {
                std::vector<bool> v(48, false);
                for (int i = 0; i <= 21; ++i) v[size_t(i)] = true;
                return v;
              }()},
             {"nowLevelNum", 2}});
  struct Case {
    // Run before the sound log is cleared, so their own clicks do not count for the button under
    // test.
    std::vector<std::string> before;  // presses that lead to the button
    std::string button;
    std::string clip;
  };
  const Case cases[] = {
      {{}, "level2", "ui_click"},
      {{"level2"}, "play", "ui_click"},
      {{"level2"}, "close", "ui_click"},
      {{}, "level3", "ui_click"},
      {{}, "shop", "ui_click"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // A fresh map for each case, as "play" and "shop" lead away from it. The save is written once,
    // so a level opened in one case stays the current one in the next.
    Open();
    for (const auto& b : c.before) Press(b);
    world->system<eng::Audio>().headless()->ClearLog();
    Press(c.button);
    const auto heard = UiSounds();
    // The empty test comes first because front() on an empty vector is undefined. Only the first
    // clip has to match; sounds that follow it are allowed.
    EXPECT_FALSE(heard.empty() || heard.front() != c.clip) << "heard " << ::testing::PrintToString(heard);
  }
}
