// The simulator's invariant checks: each catches its rule broken on purpose on
// a small board, and a real run that breaks none reports nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/BoardFile.hpp"
#include "app/sim/InvariantCheck.hpp"
#include "app/sim/SimDataDir.hpp"
#include "app/sim/SimMain.hpp"
#include "app/sim/Simulator.hpp"
#include "board/CreatCubeLevel.hpp"
#include "board/CubeBase.hpp"
#include "platform/scene/Debug.hpp"
#include "player/PlayerMove.hpp"
#include "player/RayRode.hpp"
#include "progress/WriteInfo.hpp"
#include "scenes/Scenes.hpp"

namespace {

// The character on a floor of colours over stone.
const char* kFloor =
    "top 2\n"
    ". . . @ . . .\n"
    "R B B Y Y G G\n"
    "S S S S S S S\n";

class Invariants : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!eng::World::HasScene("Game")) RegisterAllScenes();
    eng::Debug::SetEcho(false);
    dir = std::filesystem::temp_directory_path() /
          ("digduel-invariants-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    RayRode::over_X = RayRode::over_Y = RayRode::over_Jump = true;
    std::filesystem::remove_all(dir);
  }

  std::unique_ptr<Simulator> Board(const std::string& text) {
    std::string error;
    auto board = BoardFile::Parse(text, error);
    EXPECT_TRUE(board) << error;
    auto sim = std::make_unique<Simulator>(Simulator::Setup{1, 0, 0, board});
    EXPECT_TRUE(sim->Begin(error)) << error;
    sim->StepFrames(2);
    return sim;
  }
  static CubeBase* CubeAt(Simulator& sim, float x, float y) {
    for (auto& c : sim.Generator()->cubeParentList)
      if (c && c->gameObject().activeInHierarchy() && glm::distance(c->pos2(), glm::vec2(x, y)) < 0.01f) return c.get();
    return nullptr;
  }
  static std::vector<std::string> Rules(const InvariantCheck& check) {
    std::vector<std::string> r;
    for (const auto& f : check.faults()) r.push_back(f.rule);
    return r;
  }

  std::filesystem::path dir;
};

// A cube at rest placed between cells or outside the columns, two at rest in
// one cell, and a falling cube sunk half into the one below: each is told
// once, naming the cube, however many frames it lasts.
TEST_F(Invariants, CubesOutOfTheirCellsAreFaults) {
  struct Case {
    const char* name;
    glm::vec2 from;  // the cube moved
    glm::vec3 to;
    CubeState state;
    const char* rule;
  } cases[] = {
      {"between two columns", {-3, 1}, {-2.5f, 1.f, 0.f}, CubeState::static_My, "cube off grid"},
      {"between two rows", {-3, 1}, {-3.f, 1.3f, 0.f}, CubeState::static_My, "cube off grid"},
      {"outside the column", {3, 1}, {4.f, 1.f, 0.f}, CubeState::static_My, "cube off grid"},
      {"in its neighbour's cell", {-3, 1}, {-2.f, 1.f, 0.f}, CubeState::static_My, "cubes share a cell"},
      {"falling half into the stone below", {-3, 1}, {-3.f, 0.4f, 0.f}, CubeState::down_My, "cubes overlap"},
  };
  for (const Case& c : cases) {
    SimDataDir saves((dir / "saves").string());
    auto sim = Board(kFloor);
    InvariantCheck check;
    check.CheckCubes(sim->world());
    EXPECT_EQ(check.count(), 0u) << c.name << ": the board as built breaks nothing";
    CubeBase* cube = CubeAt(*sim, c.from.x, c.from.y);
    ASSERT_TRUE(cube) << c.name;
    cube->transform().SetPosition(c.to);
    cube->stateMy = c.state;
    check.CheckCubes(sim->world());
    check.CheckCubes(sim->world());
    ASSERT_EQ(Rules(check), std::vector<std::string>{c.rule}) << c.name;
    EXPECT_EQ(check.faults()[0].frame, sim->world().clock.frameCount) << c.name;
    EXPECT_NE(check.faults()[0].object.find("cube"), std::string::npos) << c.name;
  }
}

// A shaking cube is between cells by its shake, a falling one by its fall:
// neither is at rest, so neither is off the grid.
TEST_F(Invariants, ShakingAndFallingCubesAreNotAtRest) {
  SimDataDir saves((dir / "saves").string());
  auto sim = Board(kFloor);
  CubeBase* shaking = CubeAt(*sim, -3, 1);
  CubeBase* falling = CubeAt(*sim, 3, 1);
  ASSERT_TRUE(shaking && falling);
  shaking->transform().SetPosition({-2.97f, 1.05f, 0.f});
  shaking->stateMy = CubeState::Rockdown;
  falling->transform().SetPosition({3.f, 1.4f, 0.f});
  falling->stateMy = CubeState::down_My;
  InvariantCheck check;
  check.CheckCubes(sim->world());
  EXPECT_EQ(check.count(), 0u);
}

// The floor taken from under the character without the footing report it
// would follow: at rest over nothing for more than a couple of frames is a
// fault; a single frame is not.
TEST_F(Invariants, CharacterAtRestOverAHoleIsAFault) {
  SimDataDir saves((dir / "saves").string());
  auto sim = Board(kFloor);
  sim->StepFrames(60);  // the character has come down onto its floor
  PlayerMove* pm = Simulator::Player();
  ASSERT_EQ(pm->stateMy, CubeState::static_My);
  InvariantCheck check;
  check.CheckCharacter(sim->world());
  EXPECT_EQ(check.count(), 0u) << "standing on its floor";
  CubeBase* floor = CubeAt(*sim, 0, 1);
  ASSERT_TRUE(floor);
  floor->gameObject().SetActive(false);
  sim->Step();
  check.CheckCharacter(sim->world());
  EXPECT_EQ(check.count(), 0u) << "one frame over the hole";
  for (int i = 0; i < 4; ++i) {
    sim->Step();
    check.CheckCharacter(sim->world());
  }
  EXPECT_EQ(Rules(check), std::vector<std::string>{"character in the air"});
}

// A route search that never ends, and a character that never comes to rest
// (its walk flag left unfinished): both told after ten seconds, not before.
TEST_F(Invariants, EndlessSearchAndMovementAreFaults) {
  SimDataDir saves((dir / "saves").string());
  auto sim = Board(kFloor);
  sim->StepFrames(60);
  PlayerMove* pm = Simulator::Player();
  ASSERT_TRUE(pm->rayrodeMy);
  InvariantCheck check;
  pm->rayrodeMy->reMoveBool = true;
  RayRode::over_X = false;
  auto checkFor = [&](double seconds) {
    const double end = sim->world().clock.time + seconds;
    while (sim->world().clock.time < end) {
      sim->Step();
      RayRode::over_X = false;  // nothing of the game finishes the walk
      check.CheckCharacter(sim->world());
    }
  };
  checkFor(9.5);
  EXPECT_EQ(check.count(), 0u);
  checkFor(1.0);
  EXPECT_EQ(Rules(check), (std::vector<std::string>{"route search waits", "character never at rest"}));
}

// Object counts at the start of rounds: the first round is no baseline; a
// later round reached the same way must not hold more; rounds reached
// another way have their own baseline.
TEST_F(Invariants, GrowthOverRoundsIsALeak) {
  SimDataDir saves((dir / "saves").string());
  auto sim = Board(kFloor);
  eng::World& w = sim->world();
  InvariantCheck check;
  check.NoteRoundStart(w, 1, "first");
  w.CreateObject("made in the first round");
  check.NoteRoundStart(w, 2, "after a loss");
  check.NoteRoundStart(w, 3, "after a loss");
  w.CreateObject("made in the third round");
  check.NoteRoundStart(w, 4, "after a win");
  EXPECT_EQ(check.count(), 0u);
  check.NoteRoundStart(w, 5, "after a loss");
  ASSERT_EQ(Rules(check), std::vector<std::string>{"leak"});
  EXPECT_NE(check.faults()[0].what.find("objects"), std::string::npos) << check.faults()[0].what;
  EXPECT_NE(check.faults()[0].object.find("round 5 after a loss"), std::string::npos);
}

// The saves after a run: a file kept aside as unreadable, and a save that
// loads other coins than the run ended with, are faults; saves that load as
// the run left them are not, nor is a file kept aside by an earlier start.
TEST_F(Invariants, SavesAreCheckedByLoadingThemAgain) {
  struct Case {
    const char* name;
    bool earlier;    // a file kept aside as unreadable is there before the run
    bool spoil;      // the level file is made unreadable before the check
    int coinsAdded;  // to what the run "ended with"
    std::vector<std::string> rules;
  } cases[] = {
      {"whole and right", false, false, 0, {}},
      {"coins the save does not hold", false, false, 25, {"save differs"}},
      {"level file unreadable", false, true, 0, {"save unreadable", "save differs"}},
      {"kept aside by an earlier start", true, false, 0, {}},
      {"unreadable again, beside the earlier one", true, true, 0, {"save unreadable", "save differs"}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir / "saves");
    SimDataDir saves((dir / "saves").string());
    if (c.earlier) std::ofstream(dir / "saves" / "GameLevelFile.json.unreadable") << "{\"coinNum\": 4";
    InvariantCheck check;
    check.NoteFilesBefore();
    GameLevelState ended;
    {
      auto sim = Board(kFloor);
      WriteInfo* save = WriteInfo::writeInfoInstance.get();
      ASSERT_TRUE(save) << c.name;
      save->CoinAdd(40);
      ended = save->gameLevelStatus;
    }
    ended.coinNum += c.coinsAdded;
    if (c.spoil) std::ofstream(dir / "saves" / "GameLevelFile.json") << "{\"coinNum\": 4";
    check.CheckSaves(ended, 100);
    EXPECT_EQ(Rules(check), c.rules) << c.name;
  }
}

// The option through the command line: a greedy run of the first level
// breaks no rule, over two rounds through the win scene and the map, and says
// so in its summary; every fault would come as a line before the state.
TEST_F(Invariants, GreedyRoundsThroughTheScenesBreakNoRule) {
  std::ostringstream out, err;
  std::istringstream in;
  const int rc = SimMain({"--bot", "greedy", "--invariants", "--rounds", "2", "--seconds", "120", "--data-dir",
                          (dir / "saves").string()},
                         out, err, in);
  ASSERT_EQ(rc, 0) << err.str();
  std::vector<nlohmann::json> lines;
  std::istringstream text(out.str());
  for (std::string l; std::getline(text, l);) lines.push_back(nlohmann::json::parse(l));
  ASSERT_EQ(lines.size(), 2u) << out.str();
  EXPECT_EQ(lines[1]["result"], "win");
  EXPECT_EQ(lines[1]["rounds"], 2);
  EXPECT_EQ(lines[1]["faults"], 0);
  EXPECT_EQ(lines[0]["coins"], 30) << "two wins of level 0 saved";
}

// Through the command line: a file an earlier start kept aside is none of
// this run's doing; one that this run's own start keeps aside is.
TEST_F(Invariants, OnlyFilesKeptAsideDuringTheRunAreFaults) {
  struct Case {
    const char* name;
    bool spoil;  // the level file is unreadable when the run starts
    std::vector<std::string> kept;
  } cases[] = {
      {"an earlier file only", false, {}},
      {"and an unreadable save at the start", true, {"GameLevelFile.json.unreadable-2"}},
  };
  for (const Case& c : cases) {
    const auto saves = dir / "saves";
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    std::ofstream(saves / "GameLevelFile.json.unreadable") << "{\"coinNum\": 4";
    if (c.spoil) std::ofstream(saves / "GameLevelFile.json") << "{\"coinNum\": 4";
    std::ostringstream out, err;
    std::istringstream in;
    ASSERT_EQ(SimMain({"--bot", "greedy", "--invariants", "--seconds", "1", "--data-dir", saves.string()}, out, err, in), 0)
        << err.str();
    std::vector<std::string> kept;
    std::istringstream text(out.str());
    for (std::string l; std::getline(text, l);)
      if (auto j = nlohmann::json::parse(l); j.value("invariant", "") == "save unreadable") kept.push_back(j["object"].get<std::string>());
    EXPECT_EQ(kept, c.kept) << c.name << "\n" << out.str();
  }
}

TEST_F(Invariants, RoundsAndInvariantsOptionsAreChecked) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--rounds", "3"}, "--rounds goes with --bot"},
      {{"--bot", "campaign", "--rounds", "2"}, "--rounds goes with --bot greedy or --bot random"},
      {{"--bot", "random", "--rounds", "0"}, "--rounds needs a whole number from 1 to 100, found '0'"},
      {{"--bot", "random", "--rounds", "x"}, "--rounds needs a whole number from 1 to 100, found 'x'"},
      {{"--replay", "r.txt", "--invariants"}, "only --data-dir and --window go with it"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    std::istringstream in;
    EXPECT_EQ(SimMain(c.args, out, err, in), 2) << c.message;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

}  // namespace

namespace {

// A run of rounds opens the levels up to its own first; its record says so,
// and replayed into a fresh save folder it ends on the same state.
TEST_F(Invariants, ARunOfRoundsReplaysToTheSameState) {
  auto run = [&](std::vector<std::string> args) {
    std::ostringstream out, err;
    std::istringstream in;
    std::filesystem::remove_all(dir / "saves");
    args.push_back("--data-dir");
    args.push_back((dir / "saves").string());
    EXPECT_EQ(SimMain(args, out, err, in), 0) << err.str();
    return out.str();
  };
  const std::string record = (dir / "rounds.txt").string();
  const std::string played =
      run({"--bot", "random", "--level", "3", "--rounds", "2", "--seconds", "60", "--record", record});
  std::ifstream f(record);
  std::string header;
  std::getline(f, header);
  EXPECT_NE(header.find(" opened 3"), std::string::npos) << header;
  std::istringstream lines(played);
  std::string state, line;
  while (std::getline(lines, line))
    if (line.rfind("{\"frame\"", 0) == 0) state = line;
  EXPECT_EQ(run({"--replay", record}), state + "\n");
}

}  // namespace
