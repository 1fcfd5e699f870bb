// The two save files: their exact bytes, the loading rule, the progress a won
// level brings, and what happens to a file that cannot be read or written.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/stat.h>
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
    // The ordered form keeps the keys in the order the game writes them. That lets the dumped text
    // be compared byte for byte with a file the game saved.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(FirstRunLevel());
    // A key the record has is changed in place; one it lacks would be appended at the end and the
    // text would no longer match a saved file.
    for (auto& [k, v] : changes.items()) j[k] = v;
    return j.dump();
  }
};

// Starts in an empty folder and checks the files, the log and the state in memory, so a change to
// a default value, to the key order or to the number of writes shows up here.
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
  // The folder holds the two saves alone: no temporary file and no file kept aside.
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
  // All the cases below carry these same three values, so one set of checks fits every form of the
  // file.
  const std::string line = LevelWith({{"coinNum", 1234}, {"nowLevelNum", 6}, {"music_Save", false}});
  // Adds a key the record does not have; it must neither disturb the load nor survive the next
  // save.
  nlohmann::ordered_json extra = nlohmann::ordered_json::parse(line);
  extra["someLaterKey"] = {1, 2, 3};
  const Case cases[] = {
      {"with the mark", kBom + line},
      {"without the mark", line},
      {"with a line end and a second line", line + "\r\nanything"},
      {"with a key this version does not know", extra.dump()},
      {"spread over several lines", nlohmann::ordered_json::parse(line).dump(2)},
      // A whole number is one however it is written.
      {"with whole numbers written with a point", LevelWith({{"coinNum", 1234.0}, {"nowLevelNum", 0.6e1}, {"music_Save", false}})},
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
    // The save leaves the same bytes for every case: the mark, one line, the known keys in order,
    // and whole numbers without a point, so 1234.0 comes out as 1234 and 0.6e1 as 6.
    w.Save_Game_NewLevel();
    EXPECT_EQ(Read("GameLevelFile.json"), kBom + line) << "written back in the file's own form, unknown keys gone";
  }
}

// Changes both records, starts again and compares values as well as bytes. The bytes matter
// because a start writes the common file back, and that must not alter it.
TEST_F(WriteInfoTest, WhatIsSavedComesBackOnTheNextStart) {
  WriteInfo& a = Start();
  a.game_Status.typePlayer = 1;
  a.game_Status.headBuyBoolArr[5] = true;
  a.Save_Game_Common();
  a.gameLevelStatus.levelOpenArr[3] = true;
  a.gameLevelStatus.talkBoolArr[2] = true;
  a.gameLevelStatus.bossLevelStarArr[7] = 2;
  // Writes the whole level record, so the three array entries set just above are saved with the
  // switch.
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
  // The higher of the two stays: 1 then 0 remains 1, and 1 then 2 becomes 2. A boss not rated yet
  // holds -1, so even a win at difficulty 0 raises it.
  const Case cases[] = {{1, 0, 1}, {1, 2, 2}, {1, 1, 1}, {-1, 0, 0}, {2, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " then difficulty " + std::to_string(c.won));
    WriteInfo& w = Start();
    // Set in memory in each round, so the rating the previous round left in the file does not
    // matter.
    w.gameLevelStatus.bossLevelStarArr[4] = c.stored;
    w.gameLevelStatus.nowLevelNum = 21;  // boss 4
    hub().bossLevelStarNum = c.won;
    w.LevelClearNow();
    EXPECT_EQ(w.gameLevelStatus.bossLevelStarArr[4], c.expected);
    // Reads the record anew from the file, which shows that the win saved the rating without a
    // separate save call.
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
  // Level 10 opens level 11, unlocks box 3 and rates boss 1, while level 3 does nothing but open
  // level 4. Level 47 is the last: it opens nothing but still rates boss 11.
  const Case cases[] = {{0, 1, -1, -1}, {2, 3, 0, -1}, {10, 11, 3, 1}, {12, 13, 4, 2},
                        {46, 47, 14, -1}, {45, 46, -1, 10}, {47, -1, -1, 11}, {3, 4, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    WriteInfo& w = Start();
    w.gameLevelStatus.nowLevelNum = c.level;
    hub().clearCoinNum = 75;
    hub().bossLevelStarNum = 1;
    // A copy and not a reference, since the win changes the record in place.
    const GameLevelState before = w.gameLevelStatus;
    // Drops the lines of the start, so the counts below belong to the win alone.
    eng::Debug::Take();
    w.LevelClearNow();
    const GameLevelState& after = w.gameLevelStatus;
    // Goes over all 48 levels, so that opening a wrong one is caught as well as failing to open
    // the right one; levels open before stay open.
    for (int n = 0; n < 48; ++n)
      EXPECT_EQ(after.levelOpenArr[size_t(n)], before.levelOpenArr[size_t(n)] || n == c.opens) << "level " << n;
    for (int b = 0; b < 15; ++b) EXPECT_EQ(after.openCoinBoxArr[size_t(b)], b == c.box) << "box " << b;
    // The won boss gets the difficulty set above, 1; every other must still hold -1, the value for
    // no rating.
    for (int b = 0; b < 12; ++b) EXPECT_EQ(after.bossLevelStarArr[size_t(b)], b == c.boss ? 1 : -1) << "boss " << b;
    EXPECT_EQ(after.coinNum, 75);
    std::vector<std::string> log = eng::Debug::Take();
    EXPECT_EQ(Logged(log, "75"), 1) << "the new total goes to the log";
    // One win changes levels, boxes, ratings and coins, yet writes the file a single time.
    EXPECT_EQ(Logged(log, "save:::" + w.savePathLevel), 1);
    EXPECT_EQ(Start().gameLevelStatus.coinNum, 75);
    // The next case then starts from a first-run record. Otherwise its coins would come to 150 and
    // the boxes of earlier cases would still be open.
    fs::remove(dir / "GameLevelFile.json");
  }
}

TEST_F(WriteInfoTest, CoinAddOfNothingStillWritesTheLevelFile) {
  WriteInfo& w = Start();
  // Spoils the file behind the running game, which has its record in memory already. If the write
  // were skipped for a sum of zero, this text would still be there afterwards.
  Write("GameLevelFile.json", "stale");
  eng::Debug::Take();
  w.CoinAdd(0);
  std::vector<std::string> log = eng::Debug::Take();
  // The whole log in order: the new total first, then the one write.
  EXPECT_EQ(log, (std::vector<std::string>{"0", "save:::" + w.savePathLevel}));
  EXPECT_EQ(Read("GameLevelFile.json"), kBom + FirstRunLevel());
}

TEST_F(WriteInfoTest, CoinsStayBetweenNoneAndTheLargestCount) {
  struct Case {
    int32_t had;
    int add;
    int32_t expected;
  };
  // 10 - 50 stops at 0 instead of -40, and INT32_MAX - 1 + 5, which does not fit an int32_t, stops
  // at INT32_MAX.
  const Case cases[] = {{10, -50, 0}, {INT32_MAX - 1, 5, INT32_MAX}, {10, -10, 0}, {7, 3, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.had) + " and " + std::to_string(c.add));
    WriteInfo& w = Start();
    w.gameLevelStatus.coinNum = c.had;
    w.CoinAdd(c.add);
    EXPECT_EQ(w.gameLevelStatus.coinNum, c.expected);
    WriteInfo& again = Start();
    EXPECT_EQ(again.gameLevelStatus.coinNum, c.expected) << "and it reads back";
    // A count out of range would be refused by the loader and bring a notice, so an empty list
    // shows that the limits on adding and on loading agree.
    EXPECT_TRUE(again.playerNotices().empty());
  }
}

TEST_F(WriteInfoTest, SwitchesScoreAndTheRemainingOperations) {
  // The switch saves by itself, so the start on the next line already reads it back as off.
  Start().Music_Save(false);
  WriteInfo& w = Start();
  EXPECT_FALSE(w.gameLevelStatus.music_Save);
  w.nowScore = 30;
  // 30 beats the first-run best of 0 and is stored. The same 30 again is not above the best, so
  // the second call answers false.
  EXPECT_TRUE(w.SaveScore());
  EXPECT_EQ(w.game_Status.maxScore, 30);
  EXPECT_FALSE(w.SaveScore()) << "not above the best";
  EXPECT_FALSE(w.JudgeTeacher());
  hub().resultLifeIndex = 0;
  w.GameStartLifeFull();
  EXPECT_EQ(hub().resultLifeIndex, 2);
  // There are 15 boxes, so 14 is the last valid index and 15, used below, is the first one past
  // the array.
  w.GetCoinBox(14);
  EXPECT_TRUE(w.gameLevelStatus.getCoinBoxArr[14]);
  w.GetCoinBox(15);  // no such box: nothing happens
}

// Compares tables that have to be changed together: a boss number is an index, so the same boss
// must stand at the same place in both.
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
  // Gives the second object a frame in which to go; the checks after it need it gone.
  world->StepFrames(1);
  // Compares addresses: the shared instance must be the first object itself, not one with equal
  // values.
  EXPECT_EQ(WriteInfo::writeInfoInstance.get(), &w);
  EXPECT_EQ(world->FindObjectOfType<WriteInfo>(true), &w);
  EXPECT_EQ(w.gameLevelStatus.coinNum, 9);
}

// A file that is no record at all: kept byte for byte beside itself, the game
// on first-run values, the player told where the file went.
TEST_F(WriteInfoTest, AFileThatIsNoRecordIsKeptAndTheGameStartsOver) {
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
      {"not an object", "GameFile.json", "[1,2,3]"},
      {"an object of which nothing reads", "GameLevelFile.json", "{\"coinNum\":\"all\",\"other\":1}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A file kept by an earlier case would push this one to a numbered name, and the check for the
    // plain name would fail.
    fs::remove_all(dir);
    fs::create_directories(dir);
    Write(c.file, c.bytes);
    WriteInfo& w = Start();
    const std::string kept = std::string(c.file) + ".unreadable";
    ASSERT_TRUE(fs::exists(dir / kept));
    EXPECT_EQ(Read(kept), c.bytes) << "kept byte for byte";
    const std::string first = std::string(c.file) == "GameFile.json" ? FirstRunCommon() : FirstRunLevel();
    EXPECT_EQ(Read(c.file), kBom + first) << "a fresh file in its place";
    // Both records are at first-run values: one because its file was refused, the other because it
    // had no file. The missing file brings no notice, hence the single one below.
    EXPECT_EQ(w.game_Status.ToLine(), FirstRunCommon());
    EXPECT_EQ(w.gameLevelStatus.ToLine(), FirstRunLevel());
    ASSERT_EQ(w.playerNotices().size(), 1u);
    EXPECT_NE(w.playerNotices()[0].find(kept), std::string::npos) << w.playerNotices()[0];
    // The notice says two things, that the file could not be read and that the game starts from
    // the beginning; a repaired file gets a different second part.
    EXPECT_NE(w.playerNotices()[0].find("无法读取"), std::string::npos);
    EXPECT_NE(w.playerNotices()[0].find("从头开始"), std::string::npos);
    EXPECT_EQ(std::string(c.file) == "GameFile.json" ? w.commonFileStatus() : w.levelFileStatus(),
              WriteInfo::FileStatus::StartedOver);
  }
}

// A record with bad values in it: every field that reads keeps its value, each
// one that does not takes its first-run value; the file is kept byte for byte
// beside itself, the player told where, and the repaired record written back.
TEST_F(WriteInfoTest, ABadValueCostsOnlyThatValue) {
  using J = nlohmann::ordered_json;
  // A player some way into the game.
  J level = J::parse(FirstRunLevel());
  // Most of these values differ from the first-run ones; where they do, a value kept and a value
  // reset cannot be confused.
  level["coinNum"] = 123;
  level["nowLevelNum"] = 6;
  for (int n = 0; n <= 6; ++n) level["levelOpenArr"][size_t(n)] = true;
  level["talkBoolArr"][2] = true;
  level["openCoinBoxArr"][0] = level["openCoinBoxArr"][1] = true;
  level["getCoinBoxArr"][0] = true;
  level["bossLevelStarArr"][0] = 1;
  level["sound_Save"] = false;
  J common = J::parse(FirstRunCommon());
  common["maxScore"] = 900;
  common["typePlayer"] = 1;
  common["charactorBuyBoolArr"][1] = true;
  common["weaponBuyBoolArr"][4] = true;
  common["weaponEquiptId"] = 4;
  // Where the cases below take a whole array from when the file's own is missing or is no array.
  const J firstLevel = J::parse(FirstRunLevel()), firstCommon = J::parse(FirstRunCommon());

  struct Case {
    const char* what;
    bool levelFile;
    std::function<void(J&)> spoil;   // the file as found
    std::function<void(J&)> repair;  // what the game goes on with
  };
  // For damage that costs the player nothing: the entry already held its first-run value, as the
  // -1 of boss 3, or the bad entry is one too many and is dropped.
  const auto none = [](J&) {};
  // Arrays are repaired entry by entry. With five entries left of levelOpenArr, 0 to 4 are kept
  // and the missing ones become false; only 5 and 6 change by that, because the player had levels
  // 0 to 6 open.
  const Case cases[] = {
      {"a rating above three stars", true, [](J& j) { j["bossLevelStarArr"][3] = 3; }, none},
      {"a rating below none", true, [](J& j) { j["bossLevelStarArr"][0] = -2; },
       [](J& j) { j["bossLevelStarArr"][0] = -1; }},
      {"negative coins", true, [](J& j) { j["coinNum"] = -5; }, [](J& j) { j["coinNum"] = 0; }},
      {"the smallest number of coins", true, [](J& j) { j["coinNum"] = INT32_MIN; }, [](J& j) { j["coinNum"] = 0; }},
      {"coins past the largest", true, [](J& j) { j["coinNum"] = 3000000000LL; }, [](J& j) { j["coinNum"] = 0; }},
      {"a fraction of a coin", true, [](J& j) { j["coinNum"] = 5.5; }, [](J& j) { j["coinNum"] = 0; }},
      {"coins as text", true, [](J& j) { j["coinNum"] = "123"; }, [](J& j) { j["coinNum"] = 0; }},
      {"a level past the last", true, [](J& j) { j["nowLevelNum"] = 48; }, [](J& j) { j["nowLevelNum"] = 0; }},
      {"a number for a switch", true, [](J& j) { j["sound_Save"] = 0; }, [](J& j) { j["sound_Save"] = true; }},
      {"a missing key", true, [](J& j) { j.erase("talkBoolArr"); },
       [&](J& j) { j["talkBoolArr"] = firstLevel["talkBoolArr"]; }},
      {"one bad entry of an array", true, [](J& j) { j["levelOpenArr"][3] = "yes"; },
       [](J& j) { j["levelOpenArr"][3] = false; }},
      {"an array too short", true, [](J& j) { j["levelOpenArr"] = J::array({true, true, true, true, true}); },
       [](J& j) { j["levelOpenArr"][5] = j["levelOpenArr"][6] = false; }},
      {"an array too long", true, [](J& j) { j["bossLevelStarArr"].push_back(2); }, none},
      {"no array at all", true, [](J& j) { j["openCoinBoxArr"] = true; },
       [&](J& j) { j["openCoinBoxArr"] = firstLevel["openCoinBoxArr"]; }},
      {"several bad values", true,
       [](J& j) {
         j["coinNum"] = -1;
         j["bossLevelStarArr"][0] = 7;
         // The repair has no line for this key: the player never changed it, so its first-run
         // value is the one the record had before.
         j.erase("music_Save");
       },
       [](J& j) {
         j["coinNum"] = 0;
         j["bossLevelStarArr"][0] = -1;
       }},
      {"an item that does not exist", false, [](J& j) { j["weaponEquiptId"] = 10; },
       [](J& j) { j["weaponEquiptId"] = 0; }},
      {"a character that does not exist", false, [](J& j) { j["typePlayer"] = -1; },
       [](J& j) { j["typePlayer"] = 2; }},
      {"a negative score", false, [](J& j) { j["maxScore"] = -1; }, [](J& j) { j["maxScore"] = 0; }},
      {"a negative count", false, [](J& j) { j["itemChangeNumArr"][1] = -3; },
       [](J& j) { j["itemChangeNumArr"][1] = 10; }},
      {"a missing array of owned items", false, [](J& j) { j.erase("weaponBuyBoolArr"); },
       [&](J& j) { j["weaponBuyBoolArr"] = firstCommon["weaponBuyBoolArr"]; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    J spoiled = c.levelFile ? level : common, expected = c.levelFile ? level : common;
    c.spoil(spoiled);
    // Both copies start from the same record; one gets the damage and the other only the change
    // the loader should make in answer to it.
    c.repair(expected);
    const char* file = c.levelFile ? "GameLevelFile.json" : "GameFile.json";
    const char* other = c.levelFile ? "GameFile.json" : "GameLevelFile.json";
    const J& otherRecord = c.levelFile ? common : level;
    Write(file, kBom + spoiled.dump());
    // The other file is whole, and the checks below require its record to come through untouched
    // by the trouble in the first.
    Write(other, kBom + otherRecord.dump());
    WriteInfo& w = Start();
    // Compared as text, which covers every key and also the order in which they are written.
    EXPECT_EQ((c.levelFile ? w.gameLevelStatus.ToLine() : w.game_Status.ToLine()), expected.dump());
    EXPECT_EQ((c.levelFile ? w.game_Status.ToLine() : w.gameLevelStatus.ToLine()), otherRecord.dump());
    // A record with some values left is reported as salvaged, which sets it apart from one that
    // started over.
    EXPECT_EQ(c.levelFile ? w.levelFileStatus() : w.commonFileStatus(), WriteInfo::FileStatus::Salvaged);
    const std::string kept = std::string(file) + ".unreadable";
    EXPECT_EQ(Read(kept), kBom + spoiled.dump()) << "kept byte for byte";
    EXPECT_EQ(Read(file), kBom + expected.dump()) << "the repaired record in its place";
    ASSERT_EQ(w.playerNotices().size(), 1u);
    EXPECT_NE(w.playerNotices()[0].find(kept), std::string::npos) << w.playerNotices()[0];
    EXPECT_NE(w.playerNotices()[0].find("无法读取"), std::string::npos);
    EXPECT_NE(w.playerNotices()[0].find("保留"), std::string::npos) << "the player is told the rest is kept";
    // Reading the result once more must bring no notice; otherwise the player would be told again
    // at each start and another copy would be kept each time.
    EXPECT_TRUE(Start().playerNotices().empty()) << "the repaired file reads whole";
  }
}

// Two bad files in a row under one name: the second gets a numbered suffix, so the earlier copy,
// perhaps the player's only good progress, is not overwritten.
TEST_F(WriteInfoTest, AKeptFileIsNeverReplacedByALaterOne) {
  Write("GameLevelFile.json", "first bad");
  Start();
  Write("GameLevelFile.json", "second bad");
  WriteInfo& w = Start();
  EXPECT_EQ(Read("GameLevelFile.json.unreadable"), "first bad");
  EXPECT_EQ(Read("GameLevelFile.json.unreadable-2"), "second bad");
  // The first notice of the second start already names the numbered file, since a new start does
  // not repeat the notice of the start before.
  EXPECT_NE(w.playerNotices()[0].find("GameLevelFile.json.unreadable-2"), std::string::npos);
}

// A full disk, as the file-size limit makes it: no write gets through.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error, which is the case the test needs.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = old_;
    // Only the soft limit goes down. A process may raise that again up to its hard limit without
    // special rights, which the destructor relies on.
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FullDisk() {
    // The limit goes first and the handler second, so there is no moment at which the low limit is
    // in force and the signal can still kill the process.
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
  // The file with 50 coins, the last state written before the disk is full.
  const std::string saved = Read("GameLevelFile.json");
  {
    // 16 bytes are fewer than either record needs, so all three saves in this block fail, two of
    // the level file and one of the common file.
    FullDisk full(16);
    w.CoinAdd(10);
    w.CoinAdd(10);
    w.Save_Game_Common();
  }
  // 50 + 10 + 10: the coins count in memory even though neither addition reached the disk.
  EXPECT_EQ(w.gameLevelStatus.coinNum, 70) << "the game goes on with what it has";
  EXPECT_EQ(Read("GameLevelFile.json"), saved) << "the old file is whole";
  // A failed save has to clear away its temporary file as well.
  EXPECT_EQ(Files(), (std::vector<std::string>{"GameFile.json", "GameLevelFile.json"})) << "nothing half-written left";
  std::vector<std::string> told = w.TakePlayerNotices();
  ASSERT_EQ(told.size(), 1u) << "once, whichever files fail";
  EXPECT_NE(told[0].find("无法保存"), std::string::npos);
  // The one notice names the level file, the first that failed; the later failure of the common
  // file adds none.
  EXPECT_NE(told[0].find("GameLevelFile.json"), std::string::npos);

  w.CoinAdd(1);
  // 70 + 1: the next write that gets through also carries the coins of the failed ones, because
  // the whole record is written each time.
  EXPECT_EQ(Start().gameLevelStatus.coinNum, 71) << "written again once the disk has room";
  EXPECT_TRUE(save->playerNotices().empty());
}

// What lies under a save's name and is no regular file is never replaced:
// the player is told, and the game runs without saving that file.
TEST_F(WriteInfoTest, ASaveNameThatIsNoRegularFileIsLeftAloneAndNotSaved) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"a link to nothing (a drive not mounted)",
       [&](const fs::path& p) { fs::create_symlink(dir / "drive" / "GameLevelFile.json", p); }},
      {"a link to a folder",
       [&](const fs::path& p) {
         fs::create_directories(dir / "drive");
         fs::create_symlink(dir / "drive", p);
       }},
      {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a link to a FIFO",
       [&](const fs::path& p) {
         ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
         fs::create_symlink(dir / "pipe", p);
       }},
      {"a folder", [](const fs::path& p) { fs::create_directories(p); }},
  };
  // Describes the name itself: lstat does not follow links, so a link gives its own type and its
  // target. A link or device replaced by a regular file changes the text.
  auto what = [](const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return std::string("nothing");
    // With an error code read_symlink reports a failure through it instead of throwing.
    std::error_code ec;
    return std::to_string(st.st_mode & S_IFMT) + (S_ISLNK(st.st_mode) ? " to " + fs::read_symlink(p, ec).string() : "");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path name = dir / "GameLevelFile.json";
    c.make(name);
    const std::string before = what(name);
    // That this returns at all is part of the test: opening a FIFO for reading normally blocks
    // until someone opens it for writing, so the type has to be known before the file is opened.
    WriteInfo& w = Start();
    EXPECT_EQ(w.levelFileStatus(), WriteInfo::FileStatus::NotRegular);
    EXPECT_EQ(w.gameLevelStatus.ToLine(), FirstRunLevel()) << "the game runs on first-run values";
    ASSERT_EQ(w.NotRegularFiles().size(), 1u);
    EXPECT_NE(w.NotRegularFiles()[0].find(w.savePathLevel), std::string::npos) << w.NotRegularFiles()[0];
    // Takes the notices out of the list, so the check after the changes below sees only new ones.
    std::vector<std::string> told = w.TakePlayerNotices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("GameLevelFile.json"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("不是普通文件"), std::string::npos) << told[0];
    // Both calls save the level file in an ordinary game; here they may change only the record in
    // memory.
    w.CoinAdd(5);
    w.Music_Save(false);
    EXPECT_EQ(what(name), before) << "never replaced";
    EXPECT_TRUE(w.TakePlayerNotices().empty()) << "told once, at the start, and no write was tried";
    EXPECT_EQ(Read("GameFile.json"), kBom + FirstRunCommon()) << "the other file is saved as ever";
    // The thing under the name was not moved aside either, as a file with bad content would be.
    for (const std::string& f : Files()) EXPECT_EQ(f.find(".unreadable"), std::string::npos) << f;
  }
}

// A save name that is a link to a save elsewhere is read and written through:
// the file it names changes, the link stays. A bad file there is kept beside
// itself, and the repaired one is written through the link.
TEST_F(WriteInfoTest, ALinkToASaveIsWrittenThroughAndStaysALink) {
  const fs::path drive = dir / "drive";
  fs::create_directories(drive);
  const fs::path name = dir / "GameLevelFile.json";
  fs::create_symlink(drive / "GameLevelFile.json", name);
  // Written straight to the target; from here on the test reaches the file both through the link
  // and directly.
  std::ofstream(drive / "GameLevelFile.json", std::ios::binary) << kBom + LevelWith({{"coinNum", 40}});
  WriteInfo& w = Start();
  EXPECT_EQ(w.gameLevelStatus.coinNum, 40);
  w.CoinAdd(2);
  // Renaming a new file onto the link's own name would put a regular file in place of the link and
  // leave the old save on the drive.
  EXPECT_TRUE(fs::is_symlink(name));
  EXPECT_EQ(Read("drive/GameLevelFile.json"), kBom + LevelWith({{"coinNum", 42}}));
  // Temporary files of the save must be gone from the target's folder too.
  for (const auto& e : fs::directory_iterator(drive))
    EXPECT_EQ(e.path().filename(), "GameLevelFile.json") << "nothing else left beside it";

  // Has one bad value and no byte-order mark, so the kept copy can be told from a file the game
  // wrote itself.
  std::ofstream(drive / "GameLevelFile.json", std::ios::binary) << LevelWith({{"coinNum", 42}, {"nowLevelNum", -4}});
  WriteInfo& again = Start();
  EXPECT_EQ(again.gameLevelStatus.coinNum, 42);
  EXPECT_TRUE(fs::is_symlink(name));
  EXPECT_EQ(Read("drive/GameLevelFile.json.unreadable"), LevelWith({{"coinNum", 42}, {"nowLevelNum", -4}}));
  // The coins stay and the level number falls back to its first-run value, so the record equals
  // one in which only the coins were changed; the mark is there because the game wrote it.
  EXPECT_EQ(Read("drive/GameLevelFile.json"), kBom + LevelWith({{"coinNum", 42}}));
  ASSERT_EQ(again.playerNotices().size(), 1u);
  // The notice gives the path in the target's folder, where the copy really lies, and not the one
  // beside the link.
  EXPECT_NE(again.playerNotices()[0].find((drive / "GameLevelFile.json.unreadable").string()), std::string::npos)
      << again.playerNotices()[0];
}

// The browser keeps the data folder in memory and its storage behind it: a
// storage that refuses (full, or not allowed) is told once, and the
// folder, which the game goes on reading, holds the latest progress.
TEST_F(WriteInfoTest, AStorageThatRefusesTheSavesIsToldOnceAndPlayGoesOn) {
  // Started before the hook is set, so the first-run writes are not in the list of files below.
  WriteInfo& w = Start();
  std::vector<std::string> persisted;
  bool refusing = true;
  // Records each file handed to the storage and answers whether it was taken. It refers to the two
  // locals above, so it must not outlive them.
  eng::Storage::SetPersistHook([&](const std::string& path) {
    persisted.push_back(std::filesystem::path(path).filename().string());
    return !refusing;
  });
  // Removes the hook however the test ends, even when an ASSERT returns early. Declared after the
  // locals the hook uses, it is destroyed before them.
  struct Unhook {
    ~Unhook() { eng::Storage::SetPersistHook(nullptr); }
  } unhook;
  w.CoinAdd(10);
  w.CoinAdd(10);
  w.Save_Game_Common();
  // Each save goes to the storage, also after a refusal: the game does not stop trying.
  EXPECT_EQ(persisted, (std::vector<std::string>{"GameLevelFile.json", "GameLevelFile.json", "GameFile.json"}));
  std::vector<std::string> told = w.TakePlayerNotices();
  ASSERT_EQ(told.size(), 1u) << "once, however many files";
  EXPECT_NE(told[0].find("无法保存"), std::string::npos);
  // 0 + 10 + 10: the file in the folder was written both times although the storage refused it.
  EXPECT_EQ(nlohmann::json::parse(Read("GameLevelFile.json").substr(kBom.size()))["coinNum"], 20)
      << "the folder itself holds the progress";
  refusing = false;
  w.CoinAdd(1);
  EXPECT_TRUE(w.playerNotices().empty()) << "a storage that takes them again is not told about";
}

TEST_F(WriteInfoTest, TheInformationPageOpensThroughTheBrowser) {
  std::vector<std::string> opened;
  // Stands in for the real browser and notes each address it is asked to open.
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
  // The opener is shared state and holds a reference to a local of this test, so it has to be
  // taken out before the test ends.
  eng::Browser::SetOpener(nullptr);
}

}  // namespace
