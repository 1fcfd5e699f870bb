// What the simulator shows and reaches of the tutorial, the sound and the
// settings: the level's tutorial with --tutorial, the help set from the pause
// panel, the audio heard between dumps, the switches, and the run's sound file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/sim/SimMain.hpp"
#include "platform/scene/Debug.hpp"
#include "presentation/ProgressLink.hpp"
#include "scenes/DialogueScene.hpp"
#include "scenes/Scenes.hpp"
#include "scenes/TutorialScene.hpp"

using nlohmann::json;

namespace {

// One finished run: the exit code and the two captured streams. lines() keeps just the output
// lines that begin with '{' and parses them in order, so in a script whose dumps are the sole JSON
// output, index 0 is the first dump. A line that starts with '{' but is not valid JSON throws and
// fails the test.
struct Result {
  int rc = 0;
  std::string out, err;
  std::vector<json> lines() const {
    std::vector<json> v;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
      if (!l.empty() && l[0] == '{') v.push_back(json::parse(l));
    return v;
  }
};

class SimTeach : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration outlives a single test, so it is done just when no earlier test in this process
    // has done it.
    if (!eng::World::HasScene("Game")) RegisterAllScenes();
    eng::Debug::SetEcho(false);
    // The process id keeps test processes that run at the same time out of each other's files.
    // Tests within one process get the same path, which is why TearDown removes it.
    dir = std::filesystem::temp_directory_path() / ("digduel-simteach-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    ProgressLink::Reset();
  }
  // Runs the simulator in this process, feeding the script through the input stream that "--script
  // -" names. The data directory is the same for each call within a test, so a second call finds
  // what the first one saved; the caller's own options come after the fixed ones.
  Result Sim(std::vector<std::string> args, const std::string& script) {
    args.insert(args.begin(), {"--data-dir", (dir / "data").string(), "--script", "-"});
    std::istringstream in(script);
    std::ostringstream out, err;
    Result r;
    r.rc = SimMain(args, out, err, in);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  std::filesystem::path dir;
};

// Tells whether a JSON array holds the name. A key that the dump lacks reads as null, which has no
// elements, so the answer is then false.
bool Has(const json& list, const std::string& name) {
  for (const auto& v : list)
    if (v == name) return true;
  return false;
}

}  // namespace

TEST_F(SimTeach, WithTutorialTheStartTapOpensTheLevelsSetAndItsLastTapStartsTheFight) {
  const size_t pages = scenes::TutorialSets()[0].size();
  std::string script = "frames 1\ndump\nstart\nframes 3\ndump\n";
  // Counting starts at 1 because the start tap has already turned to page 1. With two pages, one
  // tap here reaches page 2, and the separate tap after the dump closes the set.
  for (size_t i = 1; i < pages; ++i) script += "press TutorialTap\nframes 3\n";
  script += "dump\npress TutorialTap\nframes 3\ndump\n";
  auto r = Sim({"--tutorial"}, script);
  ASSERT_EQ(r.rc, 0) << r.err;
  auto d = r.lines();
  ASSERT_EQ(d.size(), 4u);
  // The page number counts the pages opened so far: 0 while the set waits for the first tap, and
  // the set's size on its last page.
  EXPECT_EQ(d[0]["tutorial"], json::parse(R"({"set":0,"page":0})"));
  EXPECT_TRUE(Has(d[0]["buttons"], "start")) << "the start mask takes the first tap";
  EXPECT_FALSE(Has(d[0]["buttons"], "TutorialTap")) << "the set waits for it";
  EXPECT_EQ(d[1]["tutorial"], json::parse(R"({"set":0,"page":1})"));
  EXPECT_TRUE(Has(d[1]["audio"]["sounds"], "page")) << "a page turn is heard";
  EXPECT_FALSE(Has(d[1]["buttons"], "start"));
  EXPECT_EQ(d[2]["tutorial"]["page"], pages);
  EXPECT_EQ(d[2]["run"], false) << "the fight waits for the last tap";
  EXPECT_FALSE(d[3].contains("tutorial")) << "read to its end, it is gone";
  EXPECT_FALSE(Has(d[3]["buttons"], "TutorialTap"));
  EXPECT_FALSE(Has(d[3]["buttons"], "start")) << "no second start tap";
  EXPECT_EQ(d[3]["run"], true);

  // Without the option the run begins at the start mask; a level with no set shows none.
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"--tutorial", "--level", "3"}}) {
    auto plain = Sim(args, "frames 1\ndump\n");
    ASSERT_EQ(plain.rc, 0) << plain.err;
    EXPECT_FALSE(plain.lines().at(0).contains("tutorial"));
    EXPECT_FALSE(Has(plain.lines().at(0)["buttons"], "TutorialTap"));
  }
}

TEST_F(SimTeach, ThePausePanelsHelpStopsTheRunAndOpensTheHelpSet) {
  // The first dump is taken with the panel open, the second after help was pressed, so the two can
  // be compared for the clock as well as for the buttons.
  auto r = Sim({}, "start\nframes 3\npress pause\nframes 10\ndump\npress help\nframes 10\ndump\n");
  ASSERT_EQ(r.rc, 0) << r.err;
  auto d = r.lines();
  ASSERT_EQ(d.size(), 2u);
  for (const char* b : {"resume", "help", "music", "sound"}) EXPECT_TRUE(Has(d[0]["buttons"], b)) << b;
  EXPECT_EQ(d[1]["tutorial"], json::parse(R"({"set":1,"page":0})"));
  EXPECT_EQ(d[1]["run"], false);
  EXPECT_TRUE(Has(d[1]["buttons"], "start")) << "the start tap goes on with the fight";
  EXPECT_GT(d[1]["time"].get<double>(), d[0]["time"].get<double>()) << "no longer paused";
}

// The pause panel's way back to the map asks first: kept fighting, the panel
// stays; given up, the map comes.
TEST_F(SimTeach, ThePausePanelGoesBackToTheMapOnlyAfterTheFightIsGivenUp) {
  // Three dumps follow the three stages: the question is open, it was answered with no, and it was
  // asked again and answered with yes. The longer wait at the end leaves time for the scene to
  // change.
  auto r = Sim({}, "start\nframes 3\npress pause\nframes 10\npress tomap\nframes 3\ndump\npress giveup_no\nframes 3\n"
                   "dump\npress tomap\nframes 3\npress giveup_yes\nwait 2\ndump\n");
  ASSERT_EQ(r.rc, 0) << r.err;
  auto d = r.lines();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_TRUE(Has(d[0]["buttons"], "giveup_yes"));
  EXPECT_TRUE(Has(d[0]["buttons"], "giveup_no"));
  EXPECT_EQ(d[1]["scene"], "Game");
  EXPECT_FALSE(Has(d[1]["buttons"], "giveup_yes"));
  EXPECT_TRUE(Has(d[1]["buttons"], "resume")) << "still paused";
  EXPECT_EQ(d[2]["scene"], "Map");
}

TEST_F(SimTeach, TheDumpListsTheMusicAndTheSoundsSinceTheLastDumpAndTheSwitchesSilenceThem) {
  // Seven columns centred on x = 0, with the character at (0, 8). Row 7 is therefore R at x -3 to
  // -1, S at 0 and B at 1 to 3: cell -2 7 drills the red group and cell 2 7 the blue one.
  const char* board = "top 8\n. . . @ . . .\nR R R S B B B\nS S S S S S S\n";
  {
    // The unnamed stream closes at the end of this statement, so the board is fully written before
    // the simulator reads it.
    std::ofstream(dir / "b.txt") << board;
  }
  auto r = Sim({"--board", (dir / "b.txt").string()},
               "start\nframes 3\ndump\ncell -2 7\nwait 1\ndump\ndump\n"
               "press pause\nframes 10\npress sound\nframes 3\npress music\nframes 3\ndump\n"
               "press resume\nframes 30\ncell 2 7\nwait 1\ndump\n");
  ASSERT_EQ(r.rc, 0) << r.err;
  auto d = r.lines();
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[0]["audio"]["music"], "music_fight");
  // Comparing the whole array also fails on a second drill or on any other sound.
  EXPECT_EQ(d[1]["audio"]["sounds"], json::parse(R"(["drill"])")) << "the drill, once";
  EXPECT_EQ(d[2]["audio"]["sounds"], json::array()) << "nothing new since the last dump";
  EXPECT_EQ(d[3]["audio"]["music"], nullptr) << "the music switch stops it at once";
  // The blue group was untouched until now, so this tap has a fresh target and the silence comes
  // from the switch.
  EXPECT_FALSE(Has(d[4]["audio"]["sounds"], "drill")) << "sound off: the drill is silent";
  EXPECT_EQ(d[4]["audio"]["sounds"], json::array());
}

TEST_F(SimTeach, TheSoundFileHoldsTheRunsEffects) {
  const auto wav = (dir / "run.wav").string();
  auto r = Sim({"--sound", wav}, "start\nframes 2\nhit\nwait 1\n");
  ASSERT_EQ(r.rc, 0) << r.err;
  std::ifstream f(wav, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(f)), {});
  // 44 bytes is the size of the plain WAV header, so a longer file holds samples. The check must
  // stop the test here, since the reads below rely on these bytes.
  ASSERT_GT(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 4), "WAVE");
  // Something was heard: not every sample is silent.
  size_t loud = 0;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
    // Samples are 16-bit, low byte first. The casts to uint8_t keep a low byte of 0x80 or more
    // from spreading its sign into the high one. Bytes 00 F0 give 0xF000, which is -4096 and
    // counts as loud.
    const int16_t v = int16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
    if (v > 3000 || v < -3000) ++loud;
  }
  EXPECT_GT(loud, 1000u) << "the stun's sound";
}

TEST_F(SimTeach, TheMapsFirstDialoguePlaysOnceAndIsSavedAsSeen) {
  const size_t lines = scenes::FirstTalkCn().size();
  std::string script = "frames 1\ndump\n";
  // Here each line takes its own tap, as no start tap comes first: one line needs one tap to show
  // it and the extra tap after the dump to close the dialogue.
  for (size_t i = 0; i < lines; ++i) script += "press Dialogue\nframes 3\n";
  script += "dump\npress Dialogue\nframes 3\ndump\n";
  auto r = Sim({"--scene", "Map", "--tutorial"}, script);
  ASSERT_EQ(r.rc, 0) << r.err;
  auto d = r.lines();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0]["dialogue"], json::parse(R"({"line":0})"));
  EXPECT_EQ(d[0]["audio"]["music"], "music_map");
  EXPECT_EQ(d[1]["dialogue"]["line"], lines);
  EXPECT_FALSE(d[2].contains("dialogue"));
  // The log is searched as text, so the test depends on the file's name and not on how the entry
  // is worded.
  EXPECT_NE(d[2]["log"].dump().find("GameLevelFile.json"), std::string::npos) << "the flag is written";

  // The same save: no dialogue the next time, and the map's settings are there.
  auto again = Sim({"--scene", "Map", "--tutorial"}, "frames 1\ndump\npress settings\nwait 1\ndump\n");
  ASSERT_EQ(again.rc, 0) << again.err;
  auto a = again.lines();
  EXPECT_FALSE(a.at(0).contains("dialogue"));
  EXPECT_TRUE(Has(a.at(1)["buttons"], "music"));
  EXPECT_TRUE(Has(a.at(1)["buttons"], "sound"));
}

// A first run as a newcomer plays it, from the map's first frame to the first
// drilled cube: each tap does what the screen says it will, and there are few.
TEST_F(SimTeach, AFirstRunReachesItsFirstDrillInEightTaps) {
  // One row of the walk: what is sent, and which button must or must not be there once the frames
  // after it have run.
  struct Step {
    std::string tap;     // one press
    std::string after;   // a button shown afterwards
    std::string absent;  // a button gone afterwards ("" for none to check)
  };
  const Step steps[] = {
      {"press Dialogue", "Dialogue", ""},         // the guide's line
      {"press Dialogue", "level0", "Dialogue"},   // the map is free
      {"press level0", "play", ""},
      {"press play\nwait 1", "start", ""},        // the fight's screen: "点击开始"
      {"start", "TutorialTap", "start"},          // the first page
      {"press TutorialTap", "TutorialTap", ""},   // the last page
      {"press TutorialTap", "pause", "start"},    // the fight, with no second start tap
      {"cell 0 7", "pause", ""},                  // the cube under the animal
  };
  std::string script = "frames 90\n";
  // Each step ends in exactly one dump, so dump i shows the screen after step i. The size check
  // below protects the indexing that relies on this.
  for (const Step& s : steps) script += s.tap + "\nframes 60\ndump\n";
  auto r = Sim({"--scene", "Map", "--tutorial"}, script);
  ASSERT_EQ(r.rc, 0) << r.err;
  auto d = r.lines();
  ASSERT_EQ(d.size(), std::size(steps));
  for (size_t i = 0; i < d.size(); ++i) {
    SCOPED_TRACE(steps[i].tap);
    if (!steps[i].after.empty()) EXPECT_TRUE(Has(d[i]["buttons"], steps[i].after)) << d[i]["buttons"];
    if (!steps[i].absent.empty()) EXPECT_FALSE(Has(d[i]["buttons"], steps[i].absent)) << d[i]["buttons"];
  }
  EXPECT_EQ(d[0]["dialogue"]["line"], 1) << "one tap shows the guide's line";
  EXPECT_EQ(d[4]["tutorial"], json::parse(R"({"set":0,"page":1})")) << "the start tap shows the first page";
  EXPECT_EQ(d[6]["run"], true);
  EXPECT_FALSE(d[6].contains("tutorial"));
  // Sounds are listed since the previous dump, so this drill belongs to the last step and not to
  // an earlier one.
  EXPECT_TRUE(Has(d.back()["audio"]["sounds"], "drill")) << "the first cube is drilled";
  // Bounds the table itself: a ninth row, added because the way to the first drill grew longer,
  // fails here.
  EXPECT_LE(std::size(steps), 8u) << "one tap a step, from launch to the first drill";
}
