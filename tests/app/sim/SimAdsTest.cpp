// The simulator's rewarded videos and lucky wheel: `ad` says which network
// has a video and how it ends, `wheel D` fixes the next drawn angle, and the
// state line shows `ads` and `wheel`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/sim/SimMain.hpp"
#include "platform/scene/World.hpp"
#include "scenes/Scenes.hpp"

namespace {

using nlohmann::json;

class SimAds : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!eng::World::HasScene("Game")) RegisterAllScenes();
    dir = std::filesystem::temp_directory_path() /
          ("digduel-simads-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "pit.txt") << "top 3\n. . . . . . @\nR B B Y Y G G\nS S S S S S S\n";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The dumps of a script on the pit board; exit status 0 expected.
  std::vector<json> Run(const std::string& script) {
    std::ostringstream out, err;
    std::istringstream in(script);
    const int rc = SimMain({"--board", (dir / "pit.txt").string(), "--script", "-"}, out, err, in);
    EXPECT_EQ(rc, 0) << err.str();
    std::vector<json> v;
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);)
      if (!l.empty()) v.push_back(json::parse(l));
    return v;
  }
  static bool Logged(const json& state, const std::string& line) {
    for (const auto& l : state["log"])
      if (l == line) return true;
    return false;
  }
  static bool Shown(const json& state, const std::string& button) {
    for (const auto& b : state["buttons"])
      if (b == button) return true;
    return false;
  }
  std::filesystem::path dir;
};

// The sinking spikes reach the character standing still within 40 seconds.
constexpr const char* kDie = "start\nwait 40\n";

TEST_F(SimAds, TheRevivalEndsAsTheAdCommandSays) {
  struct Case {
    const char* what;
    const char* ad;
    bool video;          // a video came on when the revival was pressed
    const char* scene;   // after the video and four seconds more
    bool revived;
    const char* log;     // a line of the log on the way
  };
  const Case cases[] = {
      {"watched on the primary", "ad watched\n", true, "Game", true, "HandleRewardedAdClosed event received"},
      {"closed half way", "ad skipped\n", true, "LoseDragon", false, "HandleRewardedAdClosed event received"},
      {"on the secondary", "ad secondary\n", true, "Game", true, "The Rewardedad was successfully shown."},
      {"no video: revived at once", "ad none\n", false, "Game", true, ""},
      {"before any ad command the networks have none", "", false, "Game", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = Run(std::string(kDie) + c.ad + "press revive\nframes 9\ndump\nwait 15.2\ndump\nwait 4\ndump\n");
    ASSERT_EQ(d.size(), 3u);
    ASSERT_TRUE(Logged(d[0], "死亡"));
    EXPECT_EQ(d[0]["ads"]["kind"], 0) << "the revival asked";
    EXPECT_EQ(d[0]["ads"]["showing"], c.video);
    EXPECT_EQ(Shown(d[0], "AdClose"), c.video) << "the short's close button";
    EXPECT_EQ(d[1]["ads"]["showing"], false) << "the video plays its 15 seconds in game frames";
    EXPECT_EQ(d[2]["scene"], c.scene);
    if (c.revived) EXPECT_TRUE(Shown(d[2], "start")) << "the start mask again";
    if (*c.log) EXPECT_TRUE(Logged(d[0], c.log) || Logged(d[1], c.log)) << c.log;
  }
}

TEST_F(SimAds, TheWheelLandsWhereWheelSaysAndPaysByVideo) {
  auto d = Run(
      "start\nframes 2\ndamage 100000\nwait 8\ndump\n"          // the win, the wheel up
      "wheel 45\npress WheelSpin\nwait 3.5\ndump\n"             // a locked 2x
      "ad watched\npress WheelVideoCollect\nwait 16\ndump\n"    // its video, watched
      "wheel 358\npress WheelVideoSpin\nwait 19\ndump\n"        // the video spin: all open
      "ad none\nwheel 135\npress WheelVideoSpin\nwait 3.5\ndump\n");  // used: no second video spin
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[0]["scene"], "WinSceneNew");
  EXPECT_EQ(d[0]["wheel"], json::parse(R"({"angle":0,"sector":-1,"unlocked":false,"panel":"none"})"));
  const int reward = d[0]["coins"].get<int>();  // level 0's boss paid its coins on the win
  ASSERT_GT(reward, 0);
  EXPECT_EQ(d[1]["wheel"], json::parse(R"({"angle":45,"sector":1,"unlocked":false,"panel":"locked"})"));
  EXPECT_EQ(d[1]["coins"], reward) << "a locked prize pays nothing";
  EXPECT_EQ(d[2]["wheel"]["panel"], "paid");
  EXPECT_EQ(d[2]["ads"]["kind"], 2);
  EXPECT_EQ(d[2]["coins"], reward + 2 * reward);
  EXPECT_EQ(d[3]["wheel"], json::parse(R"({"angle":358,"sector":7,"unlocked":true,"panel":"paid"})"));
  EXPECT_EQ(d[3]["coins"], 4 * reward) << "sector 7 pays once unlocked";
  EXPECT_EQ(d[4]["wheel"], d[3]["wheel"]) << "one video spin per wheel";
  EXPECT_EQ(d[4]["coins"], 4 * reward);
}

TEST_F(SimAds, AReplayPlaysTheAdvertsAndTheWheelAgain) {
  const std::string rec = (dir / "run.txt").string();
  std::ostringstream out, err, out2, err2;
  std::istringstream in("start\nframes 2\ndamage 100000\nwait 8\nwheel 135\nad both\nad skipped\n"
                        "press WheelSpin\nwait 3.5\npress WheelVideoCollect\nwait 9\ndump\n");
  ASSERT_EQ(SimMain({"--board", (dir / "pit.txt").string(), "--script", "-", "--record", rec}, out, err, in), 0)
      << err.str();
  std::istringstream none;
  ASSERT_EQ(SimMain({"--replay", rec}, out2, err2, none), 0) << err2.str();
  const json played = json::parse(out.str());
  EXPECT_EQ(played["wheel"]["panel"], "locked") << "closed half way: still locked";
  EXPECT_EQ(json::parse(out2.str())["wheel"], played["wheel"]);
  EXPECT_EQ(json::parse(out2.str())["coins"], played["coins"]);
}

}  // namespace
