/*
 * Gives each save test an empty folder as the data folder, and a world holding only the hub and
 * the save object. SetUp points storage at the folder before any world exists; Start may then be
 * called again and again to act as a restart over the same files. Read, Write and Files go to the
 * disk directly, past the save code, so a test can plant bytes and see what was left. The text
 * builders give the expected first-run records to compare with.
 */
#pragma once
// A data folder of its own and a save object made in a headless world, as a
// scene makes it. Files are read back raw, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/MainParameter.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "platform/storage/Storage.hpp"
#include "progress/WriteInfo.hpp"

namespace savetest {

namespace fs = std::filesystem;

// The UTF-8 byte order mark. The first-run texts below leave it out, so a test that needs the
// bytes of a file puts it in front.
inline const std::string kBom = "\xEF\xBB\xBF";

// A JSON list without spaces: Bools(3, 0) gives [true,false,false]. The default of -1 matches no
// index, so every entry is false.
inline std::string Bools(int n, int trueAt = -1) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + (i == trueAt ? "true" : "false");
  return s + "]";
}
inline std::string Ints(int n, int v) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + std::to_string(v);
  return s + "]";
}

// The first-run files, as the phone's version writes them.
inline std::string FirstRunCommon() {
  // Key order and spacing count, because the text is compared as a string and not as parsed JSON.
  return "{\"maxScore\":0,\"maxDepth\":0,\"LuanguageNum\":0,\"headBuyBoolArr\":" + Bools(14, 0) +
         ",\"bagBuyBoolArr\":" + Bools(14, 0) + ",\"weaponBuyBoolArr\":" + Bools(10, 0) +
         ",\"charactorBuyBoolArr\":[false,false,true],\"skinRabbitBoolArr\":" + Bools(15, 0) +
         ",\"skinCatBuyBoolArr\":" + Bools(15, 0) + ",\"skinBearBuyBoolArr\":" + Bools(15, 0) +
         ",\"headEquiptId\":0,\"bagEquiptId\":0,\"weaponEquiptId\":0,\"typePlayer\":2,\"skinEquiptId\":0,"
         "\"itemChangeNumArr\":[10,10,10,10],\"levelOpenArr\":" +
         Bools(30) + ",\"levelStarArr\":" + Ints(30, -1) + ",\"newIconBool\":true,\"firstIsOver\":false}";
}
inline std::string FirstRunLevel() {
  return "{\"coinNum\":0,\"nowLevelNum\":0,\"levelOpenArr\":" + Bools(48, 0) + ",\"talkBoolArr\":" + Bools(10) +
         ",\"openCoinBoxArr\":" + Bools(15) + ",\"getCoinBoxArr\":" + Bools(15) +
         ",\"bossLevelStarArr\":" + Ints(12, -1) + ",\"sound_Save\":true,\"music_Save\":true}";
}

class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart, and the test name keeps tests
    // apart.
    dir = fs::temp_directory_path() /
          ("dd_save_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    // A parameterised test has a slash in its name, which makes a nested path, so all the levels
    // must be created.
    fs::create_directories(dir);
    eng::Storage::SetDataDir(dir.string());
    eng::Debug::SetEcho(false);
    // Throws away lines left by an earlier test, so that counts of log lines start from zero.
    eng::Debug::Take();
  }
  void TearDown() override {
    // The world goes first, while its data folder still exists.
    world.reset();
    eng::Storage::SetDataDir("");
    fs::remove_all(dir);
  }

  // A new world, as a new start of the game, with the hub and the save in it.
  WriteInfo& Start() {
    // Destroys the old world before the new one is made; assigning alone would build the second
    // while the first is still alive.
    world.reset();
    world = std::make_unique<eng::World>(1);
    world->BeginBuild();
    world->CreateObject("MainParameter")->AddComponent<MainParameter>();
    save = world->CreateObject("WriteInfo")->AddComponent<WriteInfo>();
    world->EndBuild();
    return *save;
  }
  MainParameter& hub() { return *MainParameter::parameterInstance; }

  std::string Read(const std::string& name) const {
    // A file that is not there reads as an empty string, the same as an empty file.
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // Directory order is unspecified, so names are sorted to be comparable with a fixed list.
    std::sort(out.begin(), out.end());
    return out;
  }
  // How many log lines are exactly this.
  static int Logged(const std::vector<std::string>& log, const std::string& line) {
    return int(std::count(log.begin(), log.end(), line));
  }

  fs::path dir;
  std::unique_ptr<eng::World> world;
  // Owned by the world, so it is valid only until the next Start or TearDown.
  WriteInfo* save = nullptr;
};

}  // namespace savetest
