// The two save files: their exact bytes, the loading rule, the progress a won
// level brings, and what happens to a file that cannot be read or written.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <nlohmann/json.hpp>

#include "SaveFixture.hpp"
#include "boss/BossCatalogue.hpp"
#include "platform/system/Browser.hpp"

using namespace savetest;

namespace {

class WriteInfoTest : public SaveFixture {
 protected:
  // The first-run level file with some keys changed.
  static std::string LevelWith(const nlohmann::json& changes) {
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(FirstRunLevel());
    for (auto& [k, v] : changes.items()) j[k] = v;
    return j.dump();
  }
};

TEST_F(WriteInfoTest, FirstRunWritesBothFilesByteForByteAndTheCommonFileTwice) {
  WriteInfo& w = Start();
  std::vector<std::string> log = eng::Debug::Take();
  EXPECT_EQ(Read("GameFile.json"), kBom + FirstRunCommon());
  EXPECT_EQ(Read("GameLevelFile.json"), kBom + FirstRunLevel());
  EXPECT_EQ(w.savePathCommon, (dir / "GameFile.json").string());
  EXPECT_EQ(w.savePathLevel, (dir / "GameLevelFile.json").string());
  // Created because it was missing, then written straight back by the load.
  EXPECT_EQ(Logged(log, "save:::" + w.savePathCommon), 2);
  EXPECT_EQ(Logged(log, "save:::" + w.savePathLevel), 1);
  EXPECT_EQ(Files(), (std::vector<std::string>{"GameFile.json", "GameLevelFile.json"}));
  EXPECT_TRUE(w.playerNotices().empty());
  EXPECT_EQ(w.game_Status.typePlayer, 2);
  EXPECT_EQ(MainParameter::SavedCharacter(), 2) << "a first run plays the bear";
  EXPECT_EQ(world->clock.targetFrameRate, 60);
}

TEST_F(WriteInfoTest, ASavedFileLoadsWithOrWithoutByteOrderMarkAndIgnoresUnknownKeys) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::string line = LevelWith({{"coinNum", 1234}, {"nowLevelNum", 6}, {"music_Save", false}});
  nlohmann::ordered_json extra = nlohmann::ordered_json::parse(line);
  extra["someLaterKey"] = {1, 2, 3};
  const Case cases[] = {
      {"with the mark", kBom + line},
      {"without the mark", line},
      {"with a line end and a second line", line + "\r\nanything"},
      {"with a key this version does not know", extra.dump()},
      {"spread over several lines", nlohmann::ordered_json::parse(line).dump(2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("GameLevelFile.json", c.bytes);
    WriteInfo& w = Start();
    EXPECT_EQ(w.gameLevelStatus.coinNum, 1234);
    EXPECT_EQ(w.gameLevelStatus.nowLevelNum, 6);
    EXPECT_FALSE(w.gameLevelStatus.music_Save);
    EXPECT_TRUE(w.playerNotices().empty());
    EXPECT_EQ(Read("GameLevelFile.json"), c.bytes) << "loading alone does not rewrite the level file";
    w.Save_Game_NewLevel();
    EXPECT_EQ(Read("GameLevelFile.json"), kBom + line) << "written back in the file's own form, unknown keys gone";
  }
}

TEST_F(WriteInfoTest, WhatIsSavedComesBackOnTheNextStart) {
  WriteInfo& a = Start();
  a.game_Status.typePlayer = 1;
  a.game_Status.headBuyBoolArr[5] = true;
  a.Save_Game_Common();
  a.gameLevelStatus.levelOpenArr[3] = true;
  a.gameLevelStatus.talkBoolArr[2] = true;
  a.gameLevelStatus.bossLevelStarArr[7] = 2;
  a.Sound_Save(false);
  const std::string common = Read("GameFile.json"), level = Read("GameLevelFile.json");

  WriteInfo& b = Start();
  EXPECT_EQ(b.game_Status.typePlayer, 1);
  EXPECT_EQ(MainParameter::SavedCharacter(), 1);
  EXPECT_TRUE(b.game_Status.headBuyBoolArr[5]);
  EXPECT_TRUE(b.gameLevelStatus.levelOpenArr[3]);
  EXPECT_TRUE(b.gameLevelStatus.talkBoolArr[2]);
  EXPECT_EQ(b.gameLevelStatus.bossLevelStarArr[7], 2);
  EXPECT_FALSE(b.gameLevelStatus.sound_Save);
  EXPECT_EQ(Read("GameFile.json"), common);
  EXPECT_EQ(Read("GameLevelFile.json"), level);
}

TEST_F(WriteInfoTest, ABossRatingNeverDecreases) {
  struct Case {
    int stored, won, expected;
  };
  const Case cases[] = {{1, 0, 1}, {1, 2, 2}, {1, 1, 1}, {-1, 0, 0}, {2, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " then difficulty " + std::to_string(c.won));
    WriteInfo& w = Start();
    w.gameLevelStatus.bossLevelStarArr[4] = c.stored;
    w.gameLevelStatus.nowLevelNum = 21;  // boss 4
    hub().bossLevelStarNum = c.won;
    w.LevelClearNow();
    EXPECT_EQ(w.gameLevelStatus.bossLevelStarArr[4], c.expected);
    EXPECT_EQ(Start().gameLevelStatus.bossLevelStarArr[4], c.expected) << "and so it is saved";
  }
}

TEST_F(WriteInfoTest, AWonLevelOpensTheNextUnlocksItsBoxRatesItsBossAndPays) {
  struct Case {
    int level;
    int opens;  // -1: nothing
    int box;    // -1: none
    int boss;   // -1: none
  };
  const Case cases[] = {{0, 1, -1, -1}, {2, 3, 0, -1}, {10, 11, 3, 1}, {12, 13, 4, 2},
                        {46, 47, 14, -1}, {45, 46, -1, 10}, {47, -1, -1, 11}, {3, 4, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    WriteInfo& w = Start();
    w.gameLevelStatus.nowLevelNum = c.level;
    hub().clearCoinNum = 75;
    hub().bossLevelStarNum = 1;
    const GameLevelState before = w.gameLevelStatus;
    eng::Debug::Take();
    w.LevelClearNow();
    const GameLevelState& after = w.gameLevelStatus;
    for (int n = 0; n < 48; ++n)
      EXPECT_EQ(after.levelOpenArr[size_t(n)], before.levelOpenArr[size_t(n)] || n == c.opens) << "level " << n;
    for (int b = 0; b < 15; ++b) EXPECT_EQ(after.openCoinBoxArr[size_t(b)], b == c.box) << "box " << b;
    for (int b = 0; b < 12; ++b) EXPECT_EQ(after.bossLevelStarArr[size_t(b)], b == c.boss ? 1 : -1) << "boss " << b;
    EXPECT_EQ(after.coinNum, 75);
    std::vector<std::string> log = eng::Debug::Take();
    EXPECT_EQ(Logged(log, "75"), 1) << "the new total goes to the log";
    EXPECT_EQ(Logged(log, "save:::" + w.savePathLevel), 1);
    EXPECT_EQ(Start().gameLevelStatus.coinNum, 75);
    fs::remove(dir / "GameLevelFile.json");
  }
}

TEST_F(WriteInfoTest, CoinAddOfNothingStillWritesTheLevelFile) {
  WriteInfo& w = Start();
  Write("GameLevelFile.json", "stale");
  eng::Debug::Take();
  w.CoinAdd(0);
  std::vector<std::string> log = eng::Debug::Take();
  EXPECT_EQ(log, (std::vector<std::string>{"0", "save:::" + w.savePathLevel}));
  EXPECT_EQ(Read("GameLevelFile.json"), kBom + FirstRunLevel());
}

TEST_F(WriteInfoTest, SwitchesScoreAndTheRemainingOperations) {
  Start().Music_Save(false);
  WriteInfo& w = Start();
  EXPECT_FALSE(w.gameLevelStatus.music_Save);
  w.nowScore = 30;
  EXPECT_TRUE(w.SaveScore());
  EXPECT_EQ(w.game_Status.maxScore, 30);
  EXPECT_FALSE(w.SaveScore()) << "not above the best";
  EXPECT_FALSE(w.JudgeTeacher());
  hub().resultLifeIndex = 0;
  w.GameStartLifeFull();
  EXPECT_EQ(hub().resultLifeIndex, 2);
  w.GetCoinBox(14);
  EXPECT_TRUE(w.gameLevelStatus.getCoinBoxArr[14]);
  w.GetCoinBox(15);  // no such box: nothing happens
}

TEST(WriteInfoTables, TheBossLevelsAreTheCataloguesAndEveryBoxLevelIsALevel) {
  for (size_t b = 0; b < WriteInfo::kBossLevels.size(); ++b)
    EXPECT_EQ(WriteInfo::kBossLevels[b], BossCatalogue::level_BossNumArr()[b]) << "boss " << b;
  for (int level : WriteInfo::kCoinBoxLevels) EXPECT_TRUE(level >= 0 && level <= WriteInfo::kLastLevel) << level;
}

TEST_F(WriteInfoTest, ASecondSaveObjectRemovesItselfAndTheFirstKeepsItsState) {
  WriteInfo& w = Start();
  w.gameLevelStatus.coinNum = 9;
  world->BeginBuild();
  world->CreateObject("WriteInfo")->AddComponent<WriteInfo>();
  world->EndBuild();
  world->StepFrames(1);
  EXPECT_EQ(WriteInfo::writeInfoInstance.get(), &w);
  EXPECT_EQ(world->FindObjectOfType<WriteInfo>(true), &w);
  EXPECT_EQ(w.gameLevelStatus.coinNum, 9);
}

// Every kind of file the reader rejects: kept byte for byte beside itself, the
// game on first-run values, the player told where the file went.
TEST_F(WriteInfoTest, AnUnreadableFileIsKeptAndThePlayerIsTold) {
  nlohmann::ordered_json common = nlohmann::ordered_json::parse(FirstRunCommon());
  common["typePlayer"] = 1;
  nlohmann::ordered_json noKey = common;
  noKey.erase("skinCatBuyBoolArr");
  nlohmann::ordered_json badEquip = common;
  badEquip["weaponEquiptId"] = 10;
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
  };
  const Case cases[] = {
      {"bad JSON", "GameLevelFile.json", kBom + "{\"coinNum\":5,"},
      {"an empty file", "GameLevelFile.json", ""},
      {"a single space", "GameLevelFile.json", " "},
      {"only the byte-order mark", "GameFile.json", kBom},
      {"an empty first line", "GameLevelFile.json", "\n" + LevelWith({{"coinNum", 5}})},
      {"a wrong type", "GameLevelFile.json", LevelWith({{"coinNum", "5"}})},
      {"a number for a switch", "GameLevelFile.json", LevelWith({{"sound_Save", 1}})},
      {"a fraction", "GameLevelFile.json", LevelWith({{"coinNum", 5.5}})},
      {"a missing key", "GameFile.json", noKey.dump()},
      {"an array too short", "GameLevelFile.json", LevelWith({{"bossLevelStarArr", {-1, -1}}})},
      {"an array too long", "GameFile.json", [&] {
         auto j = common;
         j["itemChangeNumArr"] = {10, 10, 10, 10, 10};
         return j.dump();
       }()},
      {"a level past the last", "GameLevelFile.json", LevelWith({{"nowLevelNum", 48}})},
      {"a rating above three stars", "GameLevelFile.json", LevelWith({{"bossLevelStarArr", std::vector<int>(12, 3)}})},
      {"an item that does not exist", "GameFile.json", badEquip.dump()},
      {"a number too large", "GameLevelFile.json", LevelWith({{"coinNum", 3000000000LL}})},
      {"not an object", "GameFile.json", "[1,2,3]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    Write(c.file, c.bytes);
    WriteInfo& w = Start();
    const std::string kept = std::string(c.file) + ".unreadable";
    ASSERT_TRUE(fs::exists(dir / kept));
    EXPECT_EQ(Read(kept), c.bytes) << "kept byte for byte";
    const std::string first = std::string(c.file) == "GameFile.json" ? FirstRunCommon() : FirstRunLevel();
    EXPECT_EQ(Read(c.file), kBom + first) << "a fresh file in its place";
    EXPECT_EQ(w.game_Status.ToLine(), FirstRunCommon());
    EXPECT_EQ(w.gameLevelStatus.ToLine(), FirstRunLevel());
    ASSERT_EQ(w.playerNotices().size(), 1u);
    EXPECT_NE(w.playerNotices()[0].find(kept), std::string::npos) << w.playerNotices()[0];
    EXPECT_NE(w.playerNotices()[0].find("无法读取"), std::string::npos);
  }
}

TEST_F(WriteInfoTest, AKeptFileIsNeverReplacedByALaterOne) {
  Write("GameLevelFile.json", "first bad");
  Start();
  Write("GameLevelFile.json", "second bad");
  WriteInfo& w = Start();
  EXPECT_EQ(Read("GameLevelFile.json.unreadable"), "first bad");
  EXPECT_EQ(Read("GameLevelFile.json.unreadable-2"), "second bad");
  EXPECT_NE(w.playerNotices()[0].find("GameLevelFile.json.unreadable-2"), std::string::npos);
}

// A full disk, as the file-size limit makes it: no write gets through.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = old_;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(WriteInfoTest, AFailedWriteTellsThePlayerOnceLeavesTheOldFileAndPlayGoesOn) {
  WriteInfo& w = Start();
  w.CoinAdd(50);
  const std::string saved = Read("GameLevelFile.json");
  {
    FullDisk full(16);
    w.CoinAdd(10);
    w.CoinAdd(10);
    w.Save_Game_Common();
  }
  EXPECT_EQ(w.gameLevelStatus.coinNum, 70) << "the game goes on with what it has";
  EXPECT_EQ(Read("GameLevelFile.json"), saved) << "the old file is whole";
  EXPECT_EQ(Files(), (std::vector<std::string>{"GameFile.json", "GameLevelFile.json"})) << "nothing half-written left";
  std::vector<std::string> told = w.TakePlayerNotices();
  ASSERT_EQ(told.size(), 2u) << "once for each file";
  EXPECT_NE(told[0].find("无法保存"), std::string::npos);
  EXPECT_NE(told[0].find("GameLevelFile.json"), std::string::npos);
  EXPECT_NE(told[1].find("GameFile.json"), std::string::npos);

  w.CoinAdd(1);
  EXPECT_EQ(Start().gameLevelStatus.coinNum, 71) << "written again once the disk has room";
  EXPECT_TRUE(save->playerNotices().empty());
}

// The browser keeps the data folder in memory and its storage behind it: a
// storage that refuses (full, or not allowed) is told once per file, and the
// folder, which the game goes on reading, holds the latest progress.
TEST_F(WriteInfoTest, AStorageThatRefusesTheSavesIsToldOnceAndPlayGoesOn) {
  WriteInfo& w = Start();
  std::vector<std::string> persisted;
  bool refusing = true;
  eng::Storage::SetPersistHook([&](const std::string& path) {
    persisted.push_back(std::filesystem::path(path).filename().string());
    return !refusing;
  });
  struct Unhook {
    ~Unhook() { eng::Storage::SetPersistHook(nullptr); }
  } unhook;
  w.CoinAdd(10);
  w.CoinAdd(10);
  w.Save_Game_Common();
  EXPECT_EQ(persisted, (std::vector<std::string>{"GameLevelFile.json", "GameLevelFile.json", "GameFile.json"}));
  std::vector<std::string> told = w.TakePlayerNotices();
  ASSERT_EQ(told.size(), 2u) << "once for each file";
  EXPECT_NE(told[0].find("无法保存"), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(Read("GameLevelFile.json").substr(kBom.size()))["coinNum"], 20)
      << "the folder itself holds the progress";
  refusing = false;
  w.CoinAdd(1);
  EXPECT_TRUE(w.playerNotices().empty()) << "a storage that takes them again is not told about";
}

TEST_F(WriteInfoTest, TheInformationPageOpensThroughTheBrowser) {
  std::vector<std::string> opened;
  eng::Browser::SetOpener([&](const std::string& a) {
    opened.push_back(a);
    return true;
  });
  WriteInfo& w = Start();
  w.WindowToMyInfo();
  EXPECT_TRUE(opened.empty()) << "no page set: nothing to open";
  w.infoPageUrl = "https://example.org/digduel";
  w.WindowToMyInfo();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/digduel"}));
  eng::Browser::SetOpener(nullptr);
}

}  // namespace
