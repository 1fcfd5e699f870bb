// The simulator running the game scene: scripts, boards, bots and replays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/sim/BoardFile.hpp"
#include "app/sim/Replay.hpp"
#include "app/sim/GreedyBot.hpp"
#include "app/sim/SimDataDir.hpp"
#include "app/sim/SimMain.hpp"
#include "app/sim/Simulator.hpp"
#include "board/CreatCubeLevel.hpp"
#include "board/CubeBase.hpp"
#include "app/sim/StateDump.hpp"
#include "app/sim/WindowReplay.hpp"
#include "battle/UIDragon.hpp"
#include "player/PlayerMove.hpp"
#include "platform/scene/Debug.hpp"
#include "scenes/Scenes.hpp"

namespace {

using nlohmann::json;

// What one simulator run left behind: its exit status and the full text of both output streams.
// The tests compare `out` as raw text where exact bytes matter, and go through `lines()` where
// single fields do.
struct Result {
  int rc = 0;
  std::string out, err;
  // Splits `out` at newlines and parses every line that isn't empty as one JSON value, in the
  // order printed. `json::parse` throws on anything else, so stray text on standard output fails
  // the test. For a bot run the final state comes first and the summary second; a script gives one
  // entry per `dump`.
  std::vector<json> lines() const {
    std::vector<json> v;
    std::istringstream in(out);
    std::string l;
    while (std::getline(in, l))
      if (!l.empty()) v.push_back(json::parse(l));
    return v;
  }
};

// Gives each test a folder of its own for boards, scripts, recordings and saves, and runs the
// simulator inside the test process. The folder's name holds the process id and the test's name,
// so tests running side by side don't share files.
class SimRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene registry outlives a single test, while SetUp runs before each one. The check keeps
    // the scenes from being registered again by the second and later tests in the same process.
    if (!eng::World::HasScene("Game")) RegisterAllScenes();
    dir = std::filesystem::temp_directory_path() /
          ("digduel-simtest-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Writes `text` to a file in the test's folder and returns its full path, ready to go into an
  // argument list. A second call with the same name replaces the contents, which the loops over
  // boards rely on.
  std::string File(const std::string& name, const std::string& text) {
    auto p = (dir / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // file is complete before the path is handed to a simulator.
    std::ofstream(p) << text;
    return p;
  }
  // Calls `SimMain` with string streams in place of the three standard ones. `stdinText` is read
  // when an argument says so, as in `--script -` or `--board -`. The arguments go in as they are,
  // so a test that needs a lasting save folder has to pass `--data-dir` itself.
  Result Sim(std::vector<std::string> args, const std::string& stdinText = "") {
    std::ostringstream out, err;
    std::istringstream in(stdinText);
    Result r;
    r.rc = SimMain(args, out, err, in);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  std::filesystem::path dir;
};

// `top 3` puts the first row at y = 3 and the seven columns run from x = -3 to 3. So the character
// starts at (3, 3), the colour row lies at y = 2 with its red cube at (-3, 2), and the stones lie
// at y = 1: 14 cubes in total.
const char* kPit =
    "# the character on the right, a row of colours over stone\n"
    "top 3\n"
    ". . . . . . @\n"
    "R B B Y Y G G\n"
    "S S S S S S S\n";

// Finds the cube at exactly this position in a dump. Equality is enough for cubes at rest, which
// sit on whole numbers; one still falling between rows isn't found.
json Cube(const json& state, double x, double y) {
  for (const auto& c : state["cubes"])
    if (c["x"] == x && c["y"] == y) return c;
  // Null stands for an empty cell. Indexing the returned temporary, as in `Cube(...)["hits"]`,
  // gives null again, so a comparison with a number fails the check and doesn't throw.
  return json();
}

// Takes one tap from script to board: it is ignored before the start, then becomes a route, a
// walk, a drill and a drop. The five dumps catch the stages, so the frame counts between them are
// part of the test.
TEST_F(SimRun, ScriptDrivesTheRealInputPath) {
  auto board = File("pit.txt", kPit);
  auto r = Sim({"--board", board, "--script", "-"},
               "dump\n"
               "cell -3 2   # ignored: the run has not started\n"
               "frames 20\n"
               "start\n"
               "frames 30\n"
               "dump\n"
               "cell -3 2   # the red cube at the far left: a walk, then a drill down\n"
               "frames 6\n"
               "dump\n"
               "wait 2\n"
               "dump\n"
               "key down    # the stone below takes one hit\n"
               "frames 2\n"
               "dump\n");
  ASSERT_EQ(r.rc, 0) << r.err;
  auto d = r.lines();
  // The script holds five `dump` commands, the first before any frame has run. ASSERT stops here
  // on a wrong count, since the indexing below would otherwise go past the end.
  ASSERT_EQ(d.size(), 5u) << r.out;

  EXPECT_EQ(d[0]["frame"], 0);
  EXPECT_EQ(d[0]["scene"], "Game");
  EXPECT_EQ(d[0]["run"], false);
  EXPECT_EQ(d[0]["player"]["x"], 3.0);
  EXPECT_EQ(d[0]["player"]["y"], 3.0);
  EXPECT_EQ(d[0]["cubes"].size(), 14u);
  // Top row first, then left to right.
  EXPECT_EQ(d[0]["cubes"][0], json::parse(R"({"x":-3.0,"y":2.0,"kind":"Red","state":"static_My","locked":false,"hits":3,"skill":-1})"));
  EXPECT_EQ(d[0]["cubes"][7]["kind"], "Stone");

  // The tap before the start changed nothing; the start tap turned the run on.
  EXPECT_EQ(d[1]["frame"], 50);
  // Frame 50 is the 20 frames before the start plus the 30 after it. Taps take no frames of their
  // own out of that count; they land within the frames that follow them.
  EXPECT_EQ(d[1]["run"], true);
  EXPECT_EQ(d[1]["cubes"].size(), 14u);
  EXPECT_EQ(d[1]["player"]["x"], 3.0);
  EXPECT_EQ(d[1]["player"]["facing"], 180.0);

  // Walking left along the row, the drill step moved onto the last cell.
  EXPECT_EQ(d[2]["player"]["state"], "down_My");
  EXPECT_LT(d[2]["player"]["x"].get<double>(), 3.0);
  EXPECT_EQ(d[2]["player"]["facing"], -120.0);
  // One tap became two steps at the same point: walk left to x = -3, then drill down there. The
  // dump six frames after the tap catches the character with both steps still in its route.
  EXPECT_EQ(d[2]["player"]["route"], json::parse(R"([[-3.0,3.5,"dirLeft"],[-3.0,3.5,"dirDown"]])"));

  // Arrived, drilled the red cube and dropped into its cell onto the stone.
  EXPECT_EQ(d[3]["player"]["x"], -3.0);
  EXPECT_EQ(d[3]["player"]["y"], 2.0);
  EXPECT_EQ(d[3]["player"]["state"], "static_My");
  // The start board had 14 cubes and the red one is gone. The character went down from y = 3 to y
  // = 2, into the cell that the cube had filled.
  EXPECT_EQ(d[3]["cubes"].size(), 13u);
  EXPECT_TRUE(Cube(d[3], -3, 2).is_null());

  // A stone takes three hits. The drop onto it cost none, so the one `key down` leaves two.
  EXPECT_EQ(Cube(d[4], -3, 1)["hits"], 2);
}

// A run's time limit stops a script where it is, and says so in a line of
// its own: the commands it did not reach are not dropped without a word.
TEST_F(SimRun, TheTimeLimitStopsAScriptAndSaysWhere) {
  auto script = File("s.txt", "dump\nwait 1\n# the second dump\ndump\n");
  struct Case {
    const char* seconds;
    size_t dumps;
    std::string stopped;  // the last line; empty: none
  } cases[] = {
      {"0", 0,
       R"({"stopped": "the run's time limit, --seconds 0", "script_line": 1, "commands_not_run": 3, "frame": 0, "time": 0.0})"},
      {"0.5", 1,
       R"({"stopped": "the run's time limit, --seconds 0.5", "script_line": 4, "commands_not_run": 1, "frame": 30, "time": 0.5})"},
      {"2", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    auto r = Sim({"--script", script, "--seconds", c.seconds});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.err, "");
    auto lines = r.lines();
    ASSERT_EQ(lines.size(), c.dumps + !c.stopped.empty()) << r.out;
    if (!c.stopped.empty()) {
      EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1), c.stopped + "\n");
    }
  }
}

// Compares a board parsed directly with the same board after it went through the scene and the
// dump. A cell that is placed, kept or dumped wrongly shows up as a difference in the written
// text.
TEST_F(SimRun, BoardFileRoundTripThroughTheGame) {
  // Every kind of cell, placed into the scene and read back from its state.
  const std::string text =
      "top 4\n"
      ". . . @ . . .\n"
      "R Y B G S C H\n"
      "0 1 2 3 r y b\n"
      "g s c . . S .\n"
      "S S S S S S S\n";
  std::string error;
  // This copy never enters the game. It is the expected side of the comparison at the end, and a
  // board text that doesn't parse stops the test here.
  auto want = BoardFile::Parse(text, error);
  ASSERT_TRUE(want) << error;
  auto r = Sim({"--board", File("all.txt", text), "--script", "-"}, "dump\n");
  ASSERT_EQ(r.rc, 0) << r.err;
  auto d = r.lines().at(0);
  std::vector<BoardFile::Cube> cubes;
  for (const auto& c : d["cubes"]) {
    BoardFile::Cube k;
    k.x = int(c["x"].get<double>());
    k.y = int(c["y"].get<double>());
    const std::string kind = c["kind"];
    // The position in this list is the number given to `ToColor`, so the order has to follow the
    // colour numbering: Red is 0 and clearCube is 6. A kind added to the dump needs its name here,
    // or the cube keeps the default kind.
    const char* names[] = {"Red", "Yellow", "Blue", "Green", "Air", "Stone", "clearCube"};
    for (int i = 0; i < 7; ++i)
      if (kind == names[i]) k.kind = ToColor(i);
    k.skill = c["skill"];
    k.locked = c["locked"];
    cubes.push_back(k);
  }
  glm::ivec2 player{int(d["player"]["x"].get<double>()), int(d["player"]["y"].get<double>())};
  // Both sides are written out again by `Write`, so spacing in the source text can't make a
  // difference. The top row comes from the parsed board because the dump has no field for it, and
  // here that row, y = 4, holds the character and no cubes.
  EXPECT_EQ(BoardFile::FromCubes(cubes, player, want->top).Write(), want->Write());
}

// Pairs an argument list with the exact message it must give. The messages name the source first,
// a path or `standard input`, and then the line where there is one.
TEST_F(SimRun, BadInputExitsWithTwoAndNamesFileAndLine) {
  auto shortRow = File("short.txt", "top 2\nR R R R R R\n");
  auto jump = File("jump.txt", "start\nwait 1\nframes 2\njump\n");
  auto boss = File("boss.txt", "start\nboss dance\n");
  auto replay = File("cut.txt", "digduel-replay 1 seed 1 level 0 difficulty 0\n10 start\n");
  // The bad line of `jump.txt` comes after three good ones, yet the run must not start. That holds
  // only if the whole script is parsed before the first frame. The same goes for the replay, whose
  // missing `end` is known only once the file has been read through.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--board", shortRow}, shortRow + ": board line 2: expected 7 cells, found 6"},
      {{"--script", jump}, jump + ": script line 4: unknown command 'jump'"},
      {{"--script", "-"}, "standard input: script line 1: unknown command 'dance'"},
      {{"--script", boss},
       boss + ": script line 2: unknown boss skill 'dance' (stones, fireballs, stone-rows, lock-row or stun)"},
      {{"--replay", replay}, replay + ": replay: no 'end' line (the file is cut short)"},
      {{"--board", (dir / "missing.txt").string()}, "cannot read the board file '" + (dir / "missing.txt").string() + "'"},
      {{"--level", "99"}, "--level must be 0 to 47, found 99"},
      {{"--fly"}, "unknown option '--fly' (see digduel sim --help)"},
  };
  for (const auto& [args, message] : cases) {
    // Every case gets `dance` on standard input, but only the one with `--script -` reads it. The
    // others show that unread input changes nothing.
    auto r = Sim(args, "dance\n");
    EXPECT_EQ(r.rc, 2) << message;
    // Full equality, with the prefix and one closing newline, so a second message or a usage text
    // after the first would fail.
    EXPECT_EQ(r.err, "digduel sim: " + message + "\n");
    EXPECT_EQ(r.out, "") << "nothing runs before the input is checked";
  }
}

TEST_F(SimRun, EveryBadPathIsRefusedBeforeTheRun) {
  const std::string file = File("a.txt", "x");
  const std::string folder = (dir / "folder").string();
  std::filesystem::create_directories(folder);
  const std::string missing = (dir / "none" / "r.rep").string();
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--data-dir", file}, "bad --data-dir value '" + file + "': cannot make or use that folder"},
      {{"--data-dir", file + "/saves"}, "bad --data-dir value '" + file + "/saves': cannot make or use that folder"},
      {{"--data-dir", "/proc"}, "bad --data-dir value '/proc': cannot make or use that folder"},  // read-only, even for root
      {{"--script", folder}, "cannot read the script file '" + folder + "'"},
      {{"--board", folder}, "cannot read the board file '" + folder + "'"},
      {{"--replay", folder}, "cannot read the replay file '" + folder + "'"},
      {{"--replay", missing}, "cannot read the replay file '" + missing + "'"},
      {{"--record", folder, "--seconds", "1"}, "cannot write the replay file '" + folder + "'"},
      {{"--record", missing, "--bot", "greedy", "--seconds", "600"}, "cannot write the replay file '" + missing + "'"},
      {{"--record", "/proc/r.rep", "--seconds", "1"}, "cannot write the replay file '/proc/r.rep'"},
      {{"--board", "/dev/zero"},
       "cannot read the board file '/dev/zero': only a regular file (or - for standard input) is read"},
  };
  for (const auto& [args, message] : cases) {
    auto r = Sim(args);
    EXPECT_EQ(r.rc, 2) << message;
    EXPECT_EQ(r.err, "digduel sim: " + message + "\n");
    EXPECT_EQ(r.out, "") << "nothing runs before the paths are checked: " << message;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "none"));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  // A save folder that is missing is made, as the game makes its own.
  const auto saves = dir / "new" / "saves";
  auto r = Sim({"--data-dir", saves.string(), "--seconds", "0"});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(saves));
}

// A save name that is not a regular file is never replaced; the simulator, which would save nothing, refuses it.
TEST_F(SimRun, ASaveNameThatIsNoRegularFileStopsTheRun) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"fifo", "a FIFO"}, {"dangling", "a link to nothing"}, {"folder", "a folder"}};
  for (const auto& [kind, what] : cases) {
    const auto saves = dir / ("saves-" + kind);
    std::filesystem::create_directories(saves);
    const auto name = saves / "GameLevelFile.json";
    if (kind == "fifo") {
      ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
    }
    if (kind == "dangling") std::filesystem::create_symlink(dir / "unmounted" / "GameLevelFile.json", name);
    if (kind == "folder") std::filesystem::create_directory(name);
    auto r = Sim({"--data-dir", saves.string(), "--seconds", "1"});
    EXPECT_EQ(r.rc, 2) << kind << ": " << r.err;
    EXPECT_NE(r.err.find("GameLevelFile.json"), std::string::npos) << kind << ": " << r.err;
    EXPECT_NE(r.err.find(what + ", not a regular file"), std::string::npos) << kind << ": " << r.err;
    EXPECT_EQ(r.out, "") << kind;
    // Left as it was.
    const auto st = std::filesystem::symlink_status(name).type();
    EXPECT_EQ(st, kind == "fifo"       ? std::filesystem::file_type::fifo
                  : kind == "dangling" ? std::filesystem::file_type::symlink
                                       : std::filesystem::file_type::directory)
        << kind;
  }
}

// Checks when presses are recorded if the script has no wait between them. The first lands on
// frame 1 and the next ones two frames apart, on 3 and 5.
TEST_F(SimRun, PressesInARowLandOnSeparateFrames) {
  auto rec = (dir / "taps.txt").string();
  auto r = Sim({"--board", File("pit.txt", kPit), "--record", rec, "--script", "-"},
               "start\ncell 2 2\nkey left\nframes 10\n");
  ASSERT_EQ(r.rc, 0) << r.err;
  std::ifstream f(rec);
  std::stringstream text;
  text << f.rdbuf();
  std::string error;
  auto replay = Replay::Parse(text.str(), error);
  ASSERT_TRUE(replay) << error;
  // Three inputs for four script lines: `frames 10` isn't an input and shows up only as the end
  // frame.
  ASSERT_EQ(replay->inputs.size(), 3u);
  EXPECT_EQ(replay->inputs[0].frame, 1);
  EXPECT_EQ(replay->inputs[1].frame, 3);
  EXPECT_EQ(replay->inputs[1].command.Text(), "tap 2 2.5");  // a cell is recorded as the tap at its centre
  EXPECT_EQ(replay->inputs[2].frame, 5);
  // The ten frames are counted from frame 0, where the script was read, and not from the last
  // press on frame 5.
  EXPECT_EQ(replay->endFrame, 10);
  ASSERT_TRUE(replay->board);
  // The recording carries the board itself, so it can be replayed without `pit.txt`. Row `top 3`
  // and the seventh column give the character's cell (3, 3).
  EXPECT_EQ(replay->board->player(), glm::ivec2(3, 3));
}

// Records a bot run and replays it without the bot, for three seeds. The final state must come out
// the same byte for byte, which holds only while the game draws no chance or time from outside the
// seed and the frame count.
TEST_F(SimRun, ReplayOfARandomBotRunGivesTheSameFinalState) {
  for (const char* seed : {"1", "2", "3"}) {
    auto rec = (dir / (std::string("random-") + seed + ".txt")).string();
    auto played = Sim({"--seed", seed, "--bot", "random", "--seconds", "120", "--record", rec});
    ASSERT_EQ(played.rc, 0) << played.err;
    auto lines = played.lines();
    // The final state and then the summary. Both are needed below: the log is in the first, the
    // result in the second.
    ASSERT_EQ(lines.size(), 2u);
    // Random taps dig too slowly for the sinking spikes: the character dies,
    // is revived, and dies again, which loses the level well within the two
    // minutes, so the replay goes through both deaths and the loss.
    EXPECT_EQ(lines[1]["result"], "lose");
    EXPECT_GT(lines[1]["boss_hp"], 0) << "the boss of a lost fight keeps its health";
    // Two minutes at 60 frames a second are 7200 frames. Fewer means that the loss ended the run
    // and not the time limit.
    EXPECT_LT(lines[1]["frames"], 7200);
    EXPECT_EQ(lines[0]["frame"], lines[1]["frames"]);
    const auto& log = lines[0]["log"];
    // The game logs this line, "death", at each death of the character. Two of them show that the
    // replay below has to get through the revival as well as the final loss.
    EXPECT_EQ(std::count(log.begin(), log.end(), json("死亡")), 2) << "seed " << seed << ": " << log;

    auto replayed = Sim({"--replay", rec});
    ASSERT_EQ(replayed.rc, 0) << replayed.err;
    // A replay prints the state but no summary, so the recorded output is cut after its first
    // newline. The `+ 1` keeps that newline in the comparison.
    EXPECT_EQ(replayed.out, played.out.substr(0, played.out.find('\n') + 1)) << "seed " << seed;
  }
}

TEST_F(SimRun, WindowPlaybackStepsTheWorldItselfAndReachesTheSameState) {
  // The window steps the world directly, not through the runner; the inputs
  // must still arrive on their frames.
  auto rec = (dir / "window.txt").string();
  auto played = Sim({"--seed", "9", "--bot", "random", "--seconds", "30", "--record", rec});
  ASSERT_EQ(played.rc, 0) << played.err;
  // Cut before the newline here, since `StateDump::Line` gives the line without one.
  const std::string finalLine = played.out.substr(0, played.out.find('\n'));

  WindowReplay replay;
  std::string error;
  // The playback gets a save folder inside the test's own folder, which doesn't exist yet and so
  // holds no earlier progress that could change the run.
  ASSERT_TRUE(replay.Open(rec, (dir / "saves").string(), error)) << error;
  // The run ends with the loss (two deaths) or after its 30 seconds.
  const int64_t end = json::parse(finalLine)["frame"].get<int64_t>();
  // 30 seconds are 1800 frames, the latest the run can end. The recording's end must agree with
  // the frame in the final dump, because the loop below stops on it.
  ASSERT_LE(end, 1800);
  ASSERT_EQ(replay.endFrame(), end);
  while (replay.world().clock.frameCount < replay.endFrame()) replay.world().Step();
  EXPECT_EQ(StateDump::Line(replay.world()), finalLine);
  // Two frames past the recorded end. The playback must say once there that its inputs are used
  // up, while the world can still be stepped.
  replay.world().StepFrames(2);
  const std::vector<std::string> log = eng::Debug::Take();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "replay: the recorded run ends with frame " + std::to_string(end) + "; the game goes on"),
            log.end());
}

// Follows a campaign through several scene changes and replays it in two ways, through the
// simulator and by stepping the world as the window does. Both must reach the state of the
// recorded run.
TEST_F(SimRun, CampaignGoesThroughTheScenesAndTheWindowReplaysIt) {
  // From the map: the first level, its win, the wheel and back to the map for
  // the next level, every step a button pressed. Replayed as the window steps
  // the world, a press right after a scene change finds the new scene's
  // buttons and the new scene's tutorial is gone before it could show.
  auto rec = (dir / "campaign.txt").string();
  auto played = Sim({"--bot", "campaign", "--seconds", "100", "--record", rec});
  ASSERT_EQ(played.rc, 0) << played.err;
  const std::vector<json> lines = played.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["result"], "campaign");
  EXPECT_GE(lines[1]["wins"].get<int>(), 1);
  std::ifstream in(rec);
  std::stringstream text;
  text << in.rdbuf();
  // `rfind` with position 0 is a starts-with check. The header names the scene and no level, since
  // the campaign picks its levels on the map.
  EXPECT_EQ(text.str().rfind("digduel-replay 1 seed 1 scene Map\n", 0), 0u) << text.str().substr(0, 80);
  // The leading space separates the command from its frame number, and the newline keeps `level1`
  // from matching `level10`. The loop checks that the steps are there, not their order.
  for (const char* step : {" press level0\n", " press play\n", " press WheelSpin\n", " press WheelBack\n",
                           " press level1\n"})
    EXPECT_NE(text.str().find(step), std::string::npos) << step;

  // The same state but for the log, which names another save folder.
  auto withoutLog = [](json state) {
    // `state` is passed by value, so the log is taken out of a copy and the caller's dump stays
    // whole.
    state.erase("log");
    return state;
  };
  const Result replayed = Sim({"--replay", rec});
  ASSERT_EQ(replayed.rc, 0) << replayed.err;
  // Compared inside EXPECT_TRUE, so a failure doesn't print two whole states. The window check
  // below adds the first 300 characters instead.
  EXPECT_TRUE(withoutLog(replayed.lines().at(0)) == withoutLog(lines[0]));
  WindowReplay replay;
  std::string error;
  ASSERT_TRUE(replay.Open(rec, (dir / "saves").string(), error)) << error;
  while (replay.world().clock.frameCount < replay.endFrame()) replay.world().Step();
  // The line is parsed before it is compared, as the log has to come out of it first.
  const json windowState = withoutLog(json::parse(StateDump::Line(replay.world())));
  EXPECT_TRUE(windowState == withoutLog(lines[0])) << windowState.dump().substr(0, 300);
}

// Runs the built program as a child process, to cover what the in-process tests pass by: the
// choice between simulator and window on the command line, and the real exit status and streams.
TEST_F(SimRun, TheProgramRunsTheSimulatorAndRefusesABadReplay) {
  // Through the digduel program itself: the same run as in-process, and a
  // replay for the window checked before any window opens.
  auto rec = File("run.txt", "digduel-replay 1 seed 2 level 0 difficulty 0\n1 start\n40 key down\nend 90\n");
  auto inProcess = Sim({"--replay", rec});
  ASSERT_EQ(inProcess.rc, 0) << inProcess.err;
  // Runs the program through the shell with both streams sent to files, which each call
  // overwrites. `args` goes into the command unquoted, so callers put quotes round their paths.
  // Standard input is `/dev/null`, so the program can't wait for the terminal.
  auto run = [&](const std::string& args) {
    const std::string out = (dir / "out").string(), err = (dir / "err").string();
    const std::string cmd = std::string("'") + DIGDUEL_BINARY + "' " + args + " >'" + out + "' 2>'" + err + "' </dev/null";
    const int raw = std::system(cmd.c_str());
    std::ifstream o(out), e(err);
    std::stringstream so, se;
    so << o.rdbuf();
    se << e.rdbuf();
    // `std::system` returns a wait status and not the exit code. A program ended by a signal has
    // no exit code; -1 marks that and can't be mistaken for a real one, which lies between 0 and
    // 255.
    return Result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, so.str(), se.str()};
  };
  auto sim = run("sim --replay '" + rec + "'");
  EXPECT_EQ(sim.rc, 0) << sim.err;
  EXPECT_EQ(sim.out, inProcess.out);

  auto bad = File("bad.txt", "digduel-replay 1 seed 2 level 60 difficulty 0\nend 9\n");
  auto window = run("--replay '" + bad + "'");
  EXPECT_EQ(window.rc, 2);
  // The prefix is `digduel:` here, not `digduel sim:`, as no `sim` was given.
  EXPECT_EQ(window.err, "digduel: " + bad + ": replay line 1: --level must be 0 to 47, found 60\n");
}

// `TakeOption` works on the argument list in place: it removes the option and its file and leaves
// the rest, in order, for the desktop program.
TEST(WindowReplayOption, TakesTheFileOutOfTheDesktopCommandLine) {
  struct Case {
    std::vector<std::string> args, rest;
    std::string file, error;
  };
  // A command line without the option is a success with an empty file name. A missing name is an
  // error, and so is another option in its place: `--replay --window` must not open a file called
  // `--window`. After an error the list is unchanged.
  const Case cases[] = {
      {{"--window", "540x960", "--replay", "run.txt"}, {"--window", "540x960"}, "run.txt", ""},
      {{"--replay=run.txt", "--data-dir", "d"}, {"--data-dir", "d"}, "run.txt", ""},
      {{"--seed", "3"}, {"--seed", "3"}, "", ""},
      {{"--replay"}, {"--replay"}, "", "--replay needs a replay file"},
      {{"--replay", "--window", "64x64"}, {"--replay", "--window", "64x64"}, "", "--replay needs a replay file"},
  };
  for (const auto& c : cases) {
    // A copy, because the call edits the list and the table is const.
    auto args = c.args;
    std::string file, error;
    EXPECT_EQ(WindowReplay::TakeOption(args, file, error), c.error.empty()) << c.args.size();
    EXPECT_EQ(args, c.rest);
    EXPECT_EQ(file, c.file);
    EXPECT_EQ(error, c.error);
  }
  // A failed `Open` returns false with the same text as the simulator gives for this path, but
  // without a program prefix, which is the caller's to add.
  WindowReplay bad;
  std::string error;
  EXPECT_FALSE(bad.Open("/nonexistent/run.txt", "", error));
  EXPECT_EQ(error, "cannot read the replay file '/nonexistent/run.txt'");
}

// Equal seeds must agree in the whole output. For different seeds only the cubes are compared,
// since a difference elsewhere in the state wouldn't show that the column itself changed.
TEST_F(SimRun, SeedsGiveDifferentColumnsAndTheSameSeedTheSameOne) {
  auto a = Sim({"--seed", "5", "--seconds", "1"});
  auto b = Sim({"--seed", "5", "--seconds", "1"});
  auto c = Sim({"--seed", "6", "--seconds", "1"});
  ASSERT_EQ(a.rc, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.lines().at(0)["cubes"], c.lines().at(0)["cubes"]);
}

// Plays the ordinary first level with the bot and puts bounds on how well it does: it must win,
// keep tapping and go down faster than one row a second. These are limits, not exact values, so
// small changes to the bot's choices can pass.
TEST_F(SimRun, GreedyBotDigsDown) {
  auto r = Sim({"--seed", "4", "--bot", "greedy", "--seconds", "60"});
  ASSERT_EQ(r.rc, 0) << r.err;
  auto lines = r.lines();
  ASSERT_EQ(lines.size(), 2u);
  // The first boss falls well within the minute.
  EXPECT_EQ(lines[1]["result"], "win");
  const double time = lines[1]["time"].get<double>();
  EXPECT_LT(time, 60.0);
  // The summary is checked as text as well, because a parsed object doesn't keep the order of its
  // keys. `result` and `time` must come first, written with these spaces.
  const std::string summary = r.out.substr(r.out.find('\n') + 1);
  EXPECT_EQ(summary.rfind("{\"result\": \"win\", \"time\": ", 0), 0u) << summary;
  EXPECT_NE(summary.find(", \"idle\": "), std::string::npos) << summary;
  // Digging all the way, the bot never stops tapping for long; the last five
  // seconds are the win's wait for its scene (4 s, then a 1 s fade).
  EXPECT_LT(lines[1]["idle"].get<double>(), 5.0 + 1.0) << summary;
  // Drilling the cube below whenever it can, a player goes down a row a second or more.
  EXPECT_GT(lines[1]["depth"].get<double>(), time) << r.out;
}

// A board whose outcome can be counted by hand, so the summary is compared exactly. The run goes
// on to its time limit because the bot finds nothing more that it can drill.
TEST_F(SimRun, GreedyBotClearsABoardDownToLockedCubesAndCountsTheRows) {
  auto board = File("rows.txt",
                    "top 3\n"
                    ". . . @ . . .\n"
                    "R R R R R R R\n"
                    "B B B B B B B\n"
                    "r r r r r r r   # locked: refused, so the bot stops here\n"
                    "S S S S S S S\n");
  auto r = Sim({"--board", board, "--bot", "greedy", "--seconds", "10"});
  ASSERT_EQ(r.rc, 0) << r.err;
  auto lines = r.lines();
  ASSERT_EQ(lines.size(), 2u) << r.out;
  // The character starts at y = 3 and digs out the rows at y = 2 and y = 1. It comes to rest at y
  // = 1 on the locked row at y = 0, which gives the depth of 2 in the summary.
  EXPECT_EQ(lines[0]["player"]["y"], 1.0);
  EXPECT_EQ(lines[0]["player"]["state"], "static_My");
  EXPECT_EQ(lines[0]["cubes"].size(), 14u) << "the two colour rows are gone, the locked row and the stones stay";
  // The last tap came 0.35 s into the run; from then on only locked cubes were in reach.
  EXPECT_EQ(lines[1], json::parse(R"({"result":"timeout","time":10.0,"depth":2.0,"frames":600,"idle":9.65,"boss_hp":860})"));
}

// Small boards on which a bot that stops after one refused tap or one emptied cell would leave
// cubes behind.
TEST_F(SimRun, GreedyBotGoesOnWhileTheCharacterCanDrill) {
  // In a corner with only one or two cubes in reach, a tap the game refuses,
  // or a cube that takes the place of a drilled one, must not make the bot
  // give up: in the end only the locked cubes are left.
  struct Case {
    const char* name;
    const char* board;
    double x, y;  // where the character ends
  };
  // In the first case the character walks from (-2, 2) to x = -3, drops to y = 1 onto the stone at
  // y = 0, breaks it and ends at (-3, 0) on the locked row. In the second it stays at (-3, 2) and
  // drills sideways: the red cube at (-2, 2), then the blue one that falls there from y = 3.
  const Case cases[] = {
      // The route drills the stone on landing; a down attack tapped on the
      // next frame is refused. Two more drills break it.
      {"a stone reached by a drop", "top 2\n. @ . . . . .\n. r . . . . .\nS . . . . . .\nr r r r r r r\n", -3, 0},
      // The blue cube falls into the red one's cell: a new cube to drill.
      {"a cube that falls into the drilled cell", "top 3\n. B . . . . .\n@ R . . . . .\nr r r r r r r\n", -3, 2},
  };
  for (const auto& c : cases) {
    auto r = Sim({"--board", File("board.txt", c.board), "--bot", "greedy", "--seconds", "10"});
    ASSERT_EQ(r.rc, 0) << r.err;
    auto lines = r.lines();
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0]["player"]["x"], c.x) << c.name;
    EXPECT_EQ(lines[0]["player"]["y"], c.y) << c.name;
    // Each cube that is left must be locked; one open cube would mean that the bot gave up too
    // early.
    for (const auto& cube : lines[0]["cubes"]) EXPECT_TRUE(cube["locked"].get<bool>()) << c.name << ": " << cube;
  }
}

// Plays one board at three heights and expects the same result. Positions are floats, whose steps
// grow with distance from zero, so a game rule that compares heights closely could change far out.
TEST_F(SimRun, BoardsAtTheEdgesOfTheirRangePlayAsNearZero) {
  // Near 2^24 float positions no longer told rows apart: the character never
  // settled, and further up the game overflowed its stack. The edges allowed
  // play exactly as the same board near zero.
  for (int top : {3, 100000, -99996}) {
    // The board has five rows, so `top -99996` puts the lowest one at y = -100000. With `top
    // 100000` the highest row is as far out on the other side.
    auto board = File("edge.txt", "top " + std::to_string(top) +
                                      "\n. . . @ . . .\nR R R R R R R\nB B B B B B B\nr r r r r r r\nS S S S S S S\n");
    auto r = Sim({"--board", board, "--bot", "greedy", "--seconds", "10"});
    ASSERT_EQ(r.rc, 0) << r.err;
    auto lines = r.lines();
    ASSERT_EQ(lines.size(), 2u) << r.out;
    // Two rows below the start at any height: 1 for `top 3`, 99998 for `top 100000`, -99998 for
    // `top -99996`.
    EXPECT_EQ(lines[0]["player"]["y"], double(top - 2)) << top;
    EXPECT_EQ(lines[0]["player"]["state"], "static_My") << top;
    EXPECT_EQ(lines[0]["cubes"].size(), 14u) << top;
    // The summary is the same for the three boards, since depth is counted from the character's
    // start and not from zero.
    EXPECT_EQ(lines[1], json::parse(R"({"result":"timeout","time":10.0,"depth":2.0,"frames":600,"idle":9.65,"boss_hp":860})"))
        << top;
  }
}

// 5000 rows: one for the character and 4999 full ones, with open and locked rows in turn so that
// neighbouring rows differ.
TEST_F(SimRun, TheLargestBoardLoadsWhole) {
  std::string text = "top 0\n. . . @ . . .\n";
  for (int i = 1; i < 5000; ++i) text += i % 2 ? "R Y B G S C H\n" : "r y b g s c 0\n";
  // The board comes through standard input this time, so the script is read from a file.
  auto r = Sim({"--board", "-", "--script", File("dump.txt", "dump\n")}, text);
  ASSERT_EQ(r.rc, 0) << r.err;
  auto d = r.lines().at(0);
  // 4999 rows of seven are 34993 cubes. The dump goes from the top down and left to right, so its
  // last entry must be the bottom right cell, x = 3 and y = -4999.
  ASSERT_EQ(d["cubes"].size(), 4999u * 7);
  EXPECT_EQ(d["cubes"].back(), json::parse(R"({"x":3.0,"y":-4999.0,"kind":"Air","state":"static_My","locked":false,"hits":3,"skill":-1})"));
}

// Asks the bot for a single choice on a prepared board and checks the cell, without playing on.
// Most cases change one thing against another, so a failure points to one part of the weighing.
TEST_F(SimRun, GreedyBotGoesDownForLargeGroupsAndSkillCubesAndAvoidsFallingCubesAndSpikes) {
  struct Case {
    const char* name;
    std::vector<const char*> rows;  // from y = 5 down
    glm::ivec2 falling;             // a cube to mark as falling; x = 9: none
    glm::ivec2 want;
    float spikes = 0.f;             // the spike row this far above the character (0: where the scene has it)
  };
  // The last case has the same board as the second. There the blue group of three at (1, 2) beats
  // the single green cube at (0, 2); with the spikes 2.5 above the character the green cube wins.
  // The falling case has the first one's blue group, but the choice moves from (0, 2) to (-1, 2),
  // out from under the cube at (0, 5).
  const Case cases[] = {
      {"the group below",
       {". . . . . . .", ". . . . . . .", ". . . @ . . .", "R Y B B B Y R", "G R Y G Y R G", "S S S S S S S"},
       {9, 0},
       {0, 2}},
      {"a large group one step away beats a single cube below",
       {". . . . . . .", ". . . . . . .", ". . . @ . . .", "R R Y G B B B", "G R Y R Y R G", "S S S S S S S"},
       {9, 0},
       {1, 2}},
      {"a drop into a pit to the cube at its bottom",
       {". . . . . . .", ". . . @ . . .", "S S S . S S S", "S S S . S S S", "S S S R S S S", "S S S S S S S"},
       {9, 0},
       {0, 1}},
      {"not under a cube that is falling",
       {". . . B . . .", ". . . . . . .", ". . . @ . . .", "R Y B B B Y R", "G R Y G Y R G", "S S S S S S S"},
       {0, 5},
       {-1, 2}},
      {"a hammer cube two steps away beats the group below",
       {". . . . . . .", ". . . . . . .", ". . . @ . . .", "R Y B B B H R", "G R Y G Y R G", "S S S S S S S"},
       {9, 0},
       {2, 2}},
      {"a skill cube up a climb is not worth it",
       {". . . . . . .", ". . 0 . . . .", ". . R @ . . .", "R Y B B B Y R", "G R Y G Y R G", "S S S S S S S"},
       {9, 0},
       {0, 2}},
      {"spikes close above: the single cube below beats a large group one step away",
       {". . . . . . .", ". . . . . . .", ". . . @ . . .", "R R Y G B B B", "G R Y R Y R G", "S S S S S S S"},
       {9, 0},
       {0, 2},
       2.5f},
  };
  for (const auto& c : cases) {
    // Six rows from `top 5` down to y = 0, which puts the character at y = 3, or at y = 4 in the
    // pit case.
    std::string text = "top 5\n";
    for (const char* r : c.rows) text += std::string(r) + "\n";
    std::string error;
    auto board = BoardFile::Parse(text, error);
    ASSERT_TRUE(board) << c.name << ": " << error;
    // Declared before the simulator, so the save folder is set up before the game begins and is
    // let go after the simulator is destroyed.
    SimDataDir saves((dir / "saves").string());
    Simulator sim({1, 0, 0, board});
    ASSERT_TRUE(sim.Begin(error)) << error;
    // Columns end at x = 3, so 9 can't be a real cell. The cube is found by distance, as positions
    // are floats; cells are one apart, so a radius of 0.2 can match only the cube in that cell.
    // Setting the state alone marks it as falling while it stays in place.
    if (c.falling.x != 9)
      for (auto& cube : sim.Generator()->cubeParentList)
        if (cube && glm::distance(glm::vec2(cube->transform().position()), glm::vec2(c.falling)) < 0.2f)
          cube->stateMy = CubeState::down_My;
    // Moves the spike row to a height measured from the character: at y = 3 with 2.5 it hangs at y
    // = 5.5. This has to follow `Begin`, since the scene's objects are reached through their
    // instances.
    if (c.spikes > 0.f) {
      eng::Transform& t = UIDragon::uiDragonInstance->stabParentObj->transform();
      t.SetPosition({0.f, Simulator::Player()->transform().position().y + c.spikes, 0.f});
    }
    GreedyBot bot;
    GreedyBot::Choice choice;
    // `Choose` fills in `choice` and returns false when it has nothing to offer. ASSERT keeps an
    // unfilled choice from being compared.
    ASSERT_TRUE(bot.Choose(choice)) << c.name;
    EXPECT_EQ(choice.cube, c.want) << c.name;
  }
}

// The fight's script commands and what the dump shows of them.
TEST_F(SimRun, FightCommandsReachTheFightAndTheDumpShowsIt) {
  auto board = File("pit.txt", kPit);
  auto r = Sim({"--board", board, "--script", "-"},
               "frames 1    # the fight is set up on the first frame\n"
               "dump\n"
               "press start\n"
               "frames 2\n"
               "damage 150\n"
               "frames 1\n"
               "dump\n"
               "hit\n"
               "frames 1\n"
               "dump\n"
               "skill 3     # the shield\n"
               "skill -1    # the hammer\n"
               "wait 1.5\n"
               "dump\n"
               "pause on\n"
               "wait 2\n"
               "dump\n"
               "press resume  # the panel's card shrinks away first\n"
               "frames 30\n"
               "dump\n");
  ASSERT_EQ(r.rc, 0) << r.err;
  auto d = r.lines();
  ASSERT_EQ(d.size(), 6u) << r.out;
  EXPECT_EQ(d[0]["boss"], json::parse(R"({"index":3,"name":"spiderRed","hp":1000,"max":1000,"swoon":true,)"
                                      R"("charged":false,"acc":0,"shown":false,"common":0.0,"special":0.0})"))
      << "level 0's spider, frozen until the start tap, shown half a second after it is set up";
  EXPECT_EQ(d[0]["balls"], json::array());
  EXPECT_EQ(d[0]["stones"], json::array());
  EXPECT_EQ(d[0]["combo"], json::parse(R"({"open":false,"count":0,"cubes":0})"));
  EXPECT_EQ(d[0]["skill"], json::parse(R"({"kind":0,"counts":[0,0,0,0],"targets":[10,10,10,10],"cooling":false})"));
  EXPECT_EQ(d[0]["shield"], 0.0);
  EXPECT_EQ(d[0]["buttons"], json::parse(R"(["pause","start"])")) << "the mask lies over the pause button";
  const double spikes = d[0]["spikes"].get<double>();

  EXPECT_EQ(d[1]["run"], true);
  EXPECT_EQ(d[1]["boss"]["hp"], 850);
  EXPECT_EQ(d[1]["boss"]["swoon"], false);
  EXPECT_EQ(d[1]["buttons"], json::parse(R"(["pause"])"));
  EXPECT_LT(d[1]["spikes"].get<double>(), spikes) << "sinking once the run is on";

  EXPECT_EQ(d[2]["player"]["swoon"], true);
  EXPECT_NEAR(d[2]["spikes"].get<double>(), d[2]["player"]["y"].get<double>() + 6.5, 0.03)
      << "a stun pulls the spikes down (and they sink on)";

  EXPECT_NEAR(d[3]["shield"].get<double>(), 8.5, 0.02);
  EXPECT_EQ(d[3]["boss"]["hp"], 750) << "the hammer's blow";
  EXPECT_EQ(d[3]["boss"]["swoon"], true);

  EXPECT_EQ(d[4]["time"], d[3]["time"]) << "paused: game time stands";
  EXPECT_EQ(d[4]["buttons"], json::parse(R"(["pause","resume","tomap","help","music","sound"])"));
  EXPECT_GT(d[5]["time"].get<double>(), d[4]["time"].get<double>());
  EXPECT_EQ(d[5]["buttons"], json::parse(R"(["pause"])"));
}

// Follows a win through its scene changes: the fight, the win scene with the wheel, and the map
// with the next level open.
TEST_F(SimRun, TheBossFallsIntoTheWinSceneAndItsWheelLeadsBackToTheMap) {
  auto board = File("pit.txt", kPit);
  auto r = Sim({"--board", board, "--script", "-"},
               "start\n"
               "frames 2\n"
               "damage 999\n"
               "damage 5\n"
               "frames 1\n"
               "dump\n"
               "wait 8\n"
               "dump\n"
               "press WheelBack\n"
               "wait 1.5\n"
               "dump\n");
  ASSERT_EQ(r.rc, 0) << r.err;
  auto d = r.lines();
  ASSERT_EQ(d.size(), 3u) << r.out;
  // 999 leaves one point and the next 5 go past it. The health must stop at 0 and not show -4.
  EXPECT_EQ(d[0]["boss"]["hp"], 0);
  EXPECT_EQ(d[0]["run"], false) << "the win switches the run off";
  EXPECT_EQ(d[0]["log"][0], "游戏结束");
  EXPECT_EQ(d[1]["scene"], "WinSceneNew");
  // The full list in its order, so a button showing through from the result under the wheel would
  // fail the check.
  EXPECT_EQ(d[1]["buttons"], json::parse(R"(["WheelSpin", "WheelVideoSpin", "WheelBack"])"))
      << "the lucky wheel over the result";
  EXPECT_EQ(d[2]["scene"], "Map");
  EXPECT_EQ(d[2]["map"]["open"], json::parse("[0,1]")) << "the next level opened";
}

// A whole round from the map, and the same map when the game starts again
// with the same save folder.
TEST_F(SimRun, ARoundFromTheMapIsSavedAndTheMapIsTheSameNextTime) {
  // Both runs below get this folder. The second must find what the first saved, as no state is
  // handed over in any other way.
  const std::string saves = (dir / "saves").string();
  auto r = Sim({"--scene", "Map", "--data-dir", saves, "--script", "-"},
               "dump\n"
               "press level0\n"
               "frames 3\n"
               "dump\n"
               "press play\n"
               "wait 1.5\n"
               "dump\n"
               "start\n"
               "frames 2\n"
               "damage 100000\n"
               "wait 7\n"  // the win's 4 s, then the fade out and back in, and the lucky wheel
               "dump\n"
               "press WheelBack\n"
               "wait 1.5\n"
               "dump\n");
  ASSERT_EQ(r.rc, 0) << r.err;
  auto d = r.lines();
  ASSERT_EQ(d.size(), 5u) << r.out;
  EXPECT_EQ(d[0]["scene"], "Map");
  EXPECT_EQ(d[0]["coins"], 0);
  // The map of a fresh save: level 0 open, 15 boxes locked, 12 star counts at zero and level 0
  // chosen. It also fixes the lengths of these lists.
  const json firstMap = json::parse(R"({"open":[0],"boxes":["locked","locked","locked","locked","locked","locked",
      "locked","locked","locked","locked","locked","locked","locked","locked","locked"],
      "stars":[0,0,0,0,0,0,0,0,0,0,0,0],"current":0})");
  EXPECT_EQ(d[0]["map"], firstMap);
  // The list holds the buttons on the screen, so a locked level in view is in it and an open
  // stretch of map further down isn't.
  const auto& buttons = d[0]["buttons"];
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), json("level0")), buttons.end()) << buttons;
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), json("level1")), buttons.end()) << "locked ones say so";
  EXPECT_EQ(std::find(buttons.begin(), buttons.end(), json("level40")), buttons.end()) << "far down, off the screen";

  EXPECT_NE(std::find(d[1]["buttons"].begin(), d[1]["buttons"].end(), json("play")), d[1]["buttons"].end());
  EXPECT_EQ(d[2]["scene"], "Game");
  EXPECT_EQ(d[2]["boss"]["index"], 3) << "level 0's boss";
  EXPECT_EQ(d[3]["scene"], "WinSceneNew");
  // The reward is read from the dump and not written here as a number. The test then follows this
  // amount to the map and into the next run.
  const int paid = d[3]["coins"].get<int>();
  EXPECT_GT(paid, 0) << "the boss's reward";
  EXPECT_EQ(d[4]["scene"], "Map");
  EXPECT_EQ(d[4]["coins"], paid);
  EXPECT_EQ(d[4]["map"]["open"], json::parse("[0,1]"));
  // Opening level 1 doesn't choose it; the map still stands on the level just played.
  EXPECT_EQ(d[4]["map"]["current"], 0);

  // No script here: the run prints one state at its end, and the coins and the map in it can only
  // come from the save folder.
  auto again = Sim({"--scene", "Map", "--data-dir", saves});
  ASSERT_EQ(again.rc, 0) << again.err;
  auto a = again.lines();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0]["coins"], paid);
  EXPECT_EQ(a[0]["map"], d[4]["map"]);
}

// --level and --difficulty choose as the map does, in any scene; the loss
// scene offers the same fight again.
TEST_F(SimRun, TheStartSceneAndTheLevelChoice) {
  auto map = Sim({"--scene", "Map", "--level", "21", "--difficulty", "2"});
  ASSERT_EQ(map.rc, 0) << map.err;
  EXPECT_EQ(map.lines()[0]["map"]["current"], 21);
  // The choice of level 21 and difficulty 2 is made in the loss scene, and `retry` must carry it
  // into the fight. The wait lets the buttons pop in before the press.
  auto lose = Sim({"--scene", "LoseDragon", "--level", "21", "--difficulty", "2", "--script", "-"},
                  "dump\nwait 0.7   # the buttons pop in\npress retry\nwait 1.5\ndump\n");
  ASSERT_EQ(lose.rc, 0) << lose.err;
  auto d = lose.lines();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["buttons"], json::parse(R"(["retry","map"])"));
  EXPECT_EQ(d[1]["scene"], "Game");
  EXPECT_EQ(d[1]["boss"]["index"], 20) << "the blue cobra of level 21";

  // Option values that are fine on their own but not accepted here: a scene that isn't offered,
  // and a bot outside the fight.
  struct Bad {
    std::vector<std::string> args;
    std::string message;
  };
  const Bad bad[] = {
      {{"--scene", "Demo"}, "digduel sim: --scene is Map, Game, Shop, WinSceneNew or LoseDragon, found 'Demo'\n"},
      {{"--scene", "Map", "--bot", "greedy"}, "digduel sim: --bot is for the fight: it goes with --scene Game only\n"},
  };
  for (const Bad& b : bad) {
    auto r = Sim(b.args);
    EXPECT_EQ(r.rc, 2);
    EXPECT_EQ(r.err, b.message);
  }
}

// A run that starts on the map replays from the map.
TEST_F(SimRun, AReplayKeepsItsStartScene) {
  auto rec = (dir / "map.txt").string();
  auto played =
      Sim({"--scene", "Map", "--record", rec, "--script", "-"}, "press level0\nframes 3\npress play\nwait 2\ndump\n");
  ASSERT_EQ(played.rc, 0) << played.err;
  std::ifstream f(rec);
  std::string header;
  // Only the header line matters here. It carries the scene, so the replay below needs no
  // `--scene` of its own.
  std::getline(f, header);
  EXPECT_EQ(header, "digduel-replay 1 seed 1 scene Map") << "no level chosen: the map shows the saved one";
  auto replayed = Sim({"--replay", rec});
  ASSERT_EQ(replayed.rc, 0) << replayed.err;
  // The same state, but for the save's path in the log: each run has a fresh folder.
  json a = played.lines().at(0), b = replayed.lines().at(0);
  a.erase("log");
  b.erase("log");
  EXPECT_EQ(b, a);
  EXPECT_EQ(a["scene"], "Game");
}

// A press is a tap at the button's centre through the event system: it
// records and replays as one, and a covered button is not pressed.
TEST_F(SimRun, PressTapsTheButtonAndReplaysTheSame) {
  auto script = File("s.txt",
                     "press pause   # covered by the start mask: the mask takes the tap\n"
                     "frames 3\n"
                     "dump\n"
                     "press pause\n"
                     "frames 8    # its click follows the press by 0.1 s\n"
                     "dump\n");
  auto rec = (dir / "run.txt").string();
  auto r = Sim({"--seed", "3", "--script", script, "--record", rec});
  ASSERT_EQ(r.rc, 0) << r.err;
  auto d = r.lines();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["run"], true) << "the start mask took the first press";
  EXPECT_EQ(d[0]["buttons"], json::parse(R"(["pause"])"));
  EXPECT_EQ(d[1]["buttons"], json::parse(R"(["pause","resume","tomap","help","music","sound"])")) << "paused";
  std::ifstream f(rec);
  std::stringstream text;
  text << f.rdbuf();
  EXPECT_NE(text.str().find(" press pause\n"), std::string::npos) << text.str();
  auto replayed = Sim({"--replay", rec});
  ASSERT_EQ(replayed.rc, 0) << replayed.err;
  EXPECT_EQ(replayed.lines().at(0)["buttons"], d[1]["buttons"]);
  EXPECT_EQ(replayed.lines().at(0)["frame"], d[1]["frame"]);
}

// The shop through its buttons, pressed one after another with no wait
// between (each lands two frames after the one before): four pages of head
// wear, a purchase confirmed, and the dump's shop; the purchase is in the
// save the next run finds.
TEST_F(SimRun, TheShopBuysThroughItsButtonsAndDumpsWhatItShows) {
  const std::string data = (dir / "data").string();
  ASSERT_EQ(Sim({"--scene", "Shop", "--data-dir", data}).rc, 0);
  // 1000 coins in the level file, as a won level would leave them.
  const auto levelFile = std::filesystem::path(data) / "GameLevelFile.json";
  std::string text;
  {
    std::ifstream in(levelFile, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  json level = json::parse(text.substr(3));
  level["coinNum"] = 1000;
  std::ofstream(levelFile, std::ios::binary) << "\xEF\xBB\xBF" << level.dump();

  auto r = Sim({"--scene", "Shop", "--data-dir", data, "--script", "-"},
               "dump\n"
               "press head_next\npress head_next\npress head_next\npress head_next\npress head_buy\n"
               "wait 0.3\ndump\n"
               "press buy_sure\nwait 0.3\ndump\n"
               "wait 2.2\ndump\n");
  ASSERT_EQ(r.rc, 0) << r.err;
  auto d = r.lines();
  ASSERT_EQ(d.size(), 4u);
  const json& first = d[0]["shop"];
  EXPECT_EQ(first["shown"], 2);
  EXPECT_EQ(first["category"], -1);
  EXPECT_EQ(first["items"], json::parse("[0, 0, 0, 2, 0]"));
  EXPECT_EQ(first["owned"]["charactorBuyBoolArr"], json::parse("[false, false, true]"));
  EXPECT_EQ(first["equipped"]["typePlayer"], 2);
  EXPECT_EQ(first["message"], "");
  EXPECT_EQ(d[0]["coins"], 1000);

  EXPECT_EQ(d[1]["shop"]["items"][0], 4) << "every press landed";
  EXPECT_EQ(d[1]["shop"]["category"], 0);
  EXPECT_NE(std::find(d[1]["buttons"].begin(), d[1]["buttons"].end(), "buy_sure"), d[1]["buttons"].end());

  EXPECT_EQ(d[2]["coins"], 800);
  EXPECT_EQ(d[2]["shop"]["owned"]["headBuyBoolArr"][4], true);
  EXPECT_EQ(d[2]["shop"]["equipped"]["headEquiptId"], 4);
  EXPECT_EQ(d[2]["shop"]["message"], "恭喜\n购买成功！");
  EXPECT_EQ(d[3]["shop"]["message"], "") << "the result window closes after two seconds";

  auto again = Sim({"--scene", "Shop", "--data-dir", data, "--script", "-"}, "frames 1\ndump\n");
  ASSERT_EQ(again.rc, 0) << again.err;
  const json saved = again.lines().at(0);
  EXPECT_EQ(saved["coins"], 800);
  EXPECT_EQ(saved["shop"]["owned"]["headBuyBoolArr"][4], true);
  EXPECT_EQ(saved["shop"]["items"][0], 4) << "the shop opens on what is worn";
}

// The script is well formed, so this error can't be found by parsing: which buttons are shown is
// known only once the run reaches the line. It still ends with status 2 and the line number, like
// a script that doesn't parse.
TEST_F(SimRun, APressOfAButtonNotOnTheScreenExitsWithTwoNamingTheLine) {
  auto script = File("s.txt", "frames 2\npress resume\nframes 2\n");
  auto r = Sim({"--script", script});
  EXPECT_EQ(r.rc, 2);
  // The message lists the buttons that could have been pressed. `resume` belongs to the pause
  // panel, which isn't open after two frames.
  EXPECT_EQ(r.err, "digduel sim: " + script +
                       ": script line 2: press: no button named 'resume' on the screen (shown: pause, start)\n");
  // A press without a name is refused by the parser. The count in the message is of the arguments
  // after the command word, so it is 0 here.
  auto bad = Sim({"--script", "-"}, "press\n");
  EXPECT_EQ(bad.rc, 2);
  EXPECT_EQ(bad.err, "digduel sim: standard input: script line 1: 'press' expects a button name, found 0 arguments\n");
}

}  // namespace

namespace {

// The two figures of one clock in a --profile summary, checked for sense.
void ExpectTimes(const json& s, const std::string& clock) {
  ASSERT_TRUE(s.contains(clock + "_max_ms") && s.contains(clock + "_p99_ms")) << s;
  const double max = s[clock + "_max_ms"], p99 = s[clock + "_p99_ms"];
  EXPECT_GT(max, 0.0) << clock;
  EXPECT_LE(p99, max) << clock;
}

}  // namespace

// --profile times every logic step of the run and puts the slowest and the
// 99th percentile into the summary, by the wall and by the thread's own clock;
// a script's run, which has no summary, gets a line of its own; a replay,
// which takes nothing but its file, refuses it.
TEST_F(SimRun, ProfileTimesEveryStepIntoTheSummary) {
  auto bot = Sim({"--bot", "greedy", "--seconds", "20", "--profile"});
  ASSERT_EQ(bot.rc, 0) << bot.err;
  auto lines = bot.lines();
  ASSERT_EQ(lines.size(), 2u);
  ExpectTimes(lines[1], "step");
  ExpectTimes(lines[1], "step_cpu");
  EXPECT_EQ(lines[1]["steps"], lines[1]["frames"]);
  EXPECT_FALSE(Sim({"--bot", "greedy", "--seconds", "20"}).lines()[1].contains("step_max_ms"))
      << "the summary keeps its form without the option";

  auto script = Sim({"--script", "-", "--profile"}, "wait 1\ndump\nframes 30\n");
  ASSERT_EQ(script.rc, 0) << script.err;
  lines = script.lines();
  ASSERT_EQ(lines.size(), 2u);
  ExpectTimes(lines[1], "step");
  EXPECT_EQ(lines[1]["steps"], 90);

  auto replay = Sim({"--replay", File("r.txt", "x"), "--profile"});
  EXPECT_EQ(replay.rc, 2);
  EXPECT_NE(replay.err.find("only --data-dir and --window go with it"), std::string::npos) << replay.err;
}

// A run that writes no replay keeps no inputs (an hour of a bot's taps would
// pile up); one that does keeps them all.
TEST_F(SimRun, InputsAreKeptOnlyForAReplay) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    Simulator::Setup setup;
    setup.keepRecord = keep;
    Simulator sim(setup);
    std::string error;
    ASSERT_TRUE(sim.Begin(error)) << error;
    GreedyBot bot;
    for (int i = 0; i < 1200; ++i) {
      bot.Think(sim);
      sim.Step();
    }
    if (keep) {
      EXPECT_GT(sim.record().inputs.size(), 10u);
    } else {
      EXPECT_TRUE(sim.record().inputs.empty());
    }
  }
}
