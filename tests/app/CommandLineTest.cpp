// The digduel program itself: bad command lines exit 2 with one line naming
// the fault and then the usage; a missing font or bad art stops it at start
// with a message naming the package or the file; --screenshot writes a PNG of
// the asked size.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/DataFolderLock.hpp"

namespace fs = std::filesystem;

namespace {

// What one run left behind. The status stays -1 unless the command exited normally. Without a line
// break, find gives npos and firstErrLine returns the whole text.
struct Outcome {
  int status = -1;
  std::string out, err;
  std::string firstErrLine() const { return err.substr(0, err.find('\n')); }
};

// Inside single quotes the shell takes every character as it is except the quote itself, which is
// closed, escaped and opened again: a'b becomes 'a'\''b'. Paths with spaces and arguments with
// control bytes thus reach the program unchanged.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Binary, so that a PNG's bytes arrive unaltered. A file that cannot be opened gives an empty
// string, which PngSize then reports as {0, 0}.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class Program : public ::testing::Test {
 protected:
  // The process number and the test's name keep tests that run at the same time out of each
  // other's folders. The folder is emptied first, in case an earlier process with the same number
  // left one behind.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("digduel_app_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs digduel with the arguments (and VAR=value settings first), saves in a
  // temporary folder; stopped after `limit` seconds when one is given (status 124).
  Outcome Digduel(const std::vector<std::string>& args, const std::vector<std::string>& env = {}, int limit = 0) {
    // The data folder is set before the caller's settings, so a test may override it: env lets the
    // later of two equal names win.
    std::string cmd = (limit > 0 ? "timeout " + std::to_string(limit) + " " : std::string()) +
                      "env DIGDUEL_DATA_DIR=" + Quote((dir / "data").string());
    for (auto& e : env) cmd += " " + Quote(e);
    cmd += " " + Quote(DIGDUEL_BINARY);
    for (auto& a : args) cmd += " " + Quote(a);
    // Output and errors go to separate files so each can be checked alone, and the empty input
    // keeps the program from waiting on a terminal.
    cmd += " >" + Quote((dir / "out").string()) + " 2>" + Quote((dir / "err").string()) + " </dev/null";
    int raw = std::system(cmd.c_str());
    Outcome r;
    // The raw value of system() is a wait status, so the exit code has to be taken out of it, and
    // only after a normal exit.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(dir / "out");
    r.err = Slurp(dir / "err");
    return r;
  }
  // A copy of the game's art to spoil.
  fs::path CopyOfAssets() {
    // Spoiling a copy leaves the source tree whole for the other tests.
    fs::path a = dir / "assets";
    fs::copy(fs::path(DIGDUEL_SOURCE_DIR) / "assets", a, fs::copy_options::recursive);
    return a;
  }
  fs::path dir;
};

// Width and height from a PNG's header; {0, 0} when it is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& p) {
  std::string b = Slurp(p);
  // A PNG opens with an 8-byte signature, a 4-byte chunk length and the name IHDR at byte 12.
  // Width and height follow at 16 and 20, so 24 bytes are the least that can be read.
  if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return {0, 0};
  // PNG numbers have their highest byte first: 00 00 01 2C is 300. The cast to uint8_t comes first
  // because a signed char of 0x80 or more would otherwise spread its sign over the upper bits.
  auto be = [&](size_t i) {
    return (uint32_t(uint8_t(b[i])) << 24) | (uint32_t(uint8_t(b[i + 1])) << 16) | (uint32_t(uint8_t(b[i + 2])) << 8) |
           uint32_t(uint8_t(b[i + 3]));
  };
  return {be(16), be(20)};
}

}  // namespace

TEST_F(Program, BadCommandLinesExitTwoWithOneLineAndTheUsage) {
  const std::string aFile = (dir / "a file").string();
  std::ofstream(aFile) << "x";
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--window", "10x10"}, "bad --window value '10x10'"},
      {{"--window=540"}, "bad --window value '540'"},
      {{"--window", "540x96O"}, "bad --window value '540x96O'"},
      {{"--seed", "-3"}, "bad --seed value '-3'"},
      {{"--seed", "99999999999999999999999"}, "bad --seed value"},
      {{"--seed"}, "--seed needs a whole number"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--scene", "Nowhere"}, "unknown scene 'Nowhere'"},
      {{"--data-dir", aFile}, "bad --data-dir value"},
      {{"--frames", "5"}, "--frames works only with --screenshot"},
      {{"--tap", "1,1@1"}, "--tap works only with --screenshot"},
      {{"--screenshot", "x.png", "--frames", "0"}, "bad --frames value '0'"},
      {{"--screenshot", "x.png", "--tap", "600,10@1"}, "outside the 540x960 window"},
      {{"--screenshot", "x.png", "--window", "800x1000", "--tap", "600,10@1", "--tap", "1,1@61"},
       "FRAME must be from 1 to 60"},
      {{"--screenshot", "x.png", "--tap", "1;1@1"}, "bad --tap value '1;1@1'"},
      {{"--screenshot", "x.png", "--tap", "NaN,NaN@1"}, "bad --tap value 'NaN,NaN@1': X and Y must be numbers"},
      {{"--screenshot", "x.png", "--tap", "5,-nan@1"}, "bad --tap value '5,-nan@1': X and Y must be numbers"},
      {{"--report-start=yes"}, "bad --report-start value 'yes'"},
  };
  for (const Case& k : cases) {
    std::string shown;
    for (auto& a : k.args) shown += a + " ";
    SCOPED_TRACE(shown);
    Outcome r = Digduel(k.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.firstErrLine().rfind("digduel: ", 0), 0u) << r.err;
    EXPECT_NE(r.firstErrLine().find(k.says), std::string::npos) << r.err;
    // One line of fault, then the usage.
    EXPECT_EQ(r.err.find("usage: digduel"), r.firstErrLine().size() + 1) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(fs::exists("x.png"));
}

TEST_F(Program, BadPathsAreRefusedAlikeByTheGameAndTheSimulator) {
  const std::string file = (dir / "a file").string();
  std::ofstream(file) << "x";
  const std::string folder = (dir / "folder").string();
  fs::create_directories(folder);
  const std::string missing = (dir / "none" / "x").string();
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string onlyRegular = "': only a regular file (or - for standard input) is read";
  struct Case {
    std::vector<std::string> game, sim;
    std::string gameSays, simSays;  // the first line after "digduel: " and "digduel sim: "
  };
  const std::string badDir = "': cannot make or use that folder";
  const Case cases[] = {
      {{"--data-dir", file}, {"sim", "--data-dir", file}, "bad --data-dir value '" + file + badDir,
       "bad --data-dir value '" + file + badDir},
      {{"--data-dir", file + "/d"}, {"sim", "--data-dir", file + "/d"}, "bad --data-dir value '" + file + "/d" + badDir,
       "bad --data-dir value '" + file + "/d" + badDir},
      {{"--data-dir", "/proc"}, {"sim", "--data-dir", "/proc"}, "bad --data-dir value '/proc" + badDir,
       "bad --data-dir value '/proc" + badDir},
      {{"--replay", folder}, {"sim", "--replay", folder}, "cannot read the replay file '" + folder + "'",
       "cannot read the replay file '" + folder + "'"},
      {{"--replay", missing}, {"sim", "--replay", missing}, "cannot read the replay file '" + missing + "'",
       "cannot read the replay file '" + missing + "'"},
      {{"--screenshot", folder}, {"sim", "--record", folder}, "cannot write the screenshot '" + folder + "'",
       "cannot write the replay file '" + folder + "'"},
      {{"--screenshot", missing}, {"sim", "--record", missing}, "cannot write the screenshot '" + missing + "'",
       "cannot write the replay file '" + missing + "'"},
      {{"--seed", "-1"}, {"sim", "--seed", "-1"}, "bad --seed value '-1': expected a whole number, 0 or more",
       "--seed needs a whole number, 0 or more, found '-1'"},
      // A FIFO is refused at once instead of waiting for a writer for ever; a
      // device takes no picture and no replay.
      {{"--replay", fifo}, {"sim", "--replay", fifo}, "cannot read the replay file '" + fifo + onlyRegular,
       "cannot read the replay file '" + fifo + onlyRegular},
      {{"--screenshot", fifo}, {"sim", "--script", fifo}, "cannot write the screenshot '" + fifo + "'",
       "cannot read the script file '" + fifo + onlyRegular},
      {{"--screenshot", "/dev/full"}, {"sim", "--board", fifo}, "cannot write the screenshot '/dev/full'",
       "cannot read the board file '" + fifo + onlyRegular},
      {{"--replay", "/dev/zero"}, {"sim", "--record", "/dev/full"}, "cannot read the replay file '/dev/zero" + onlyRegular,
       "cannot write the replay file '/dev/full'"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.gameSays);
    // Bounded, so that a run that waits for ever fails instead of hanging.
    Outcome game = Digduel(k.game, {}, 60);
    EXPECT_EQ(game.status, 2);
    EXPECT_EQ(game.firstErrLine(), "digduel: " + k.gameSays);
    EXPECT_EQ(game.out, "");
    Outcome sim = Digduel(k.sim, {}, 60);
    EXPECT_EQ(sim.status, 2);
    EXPECT_EQ(sim.err, "digduel sim: " + k.simSays + "\n");
    EXPECT_EQ(sim.out, "");
  }
  EXPECT_FALSE(fs::exists(dir / "none"));
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(Program, EchoedWordsAreCutAndEscaped) {
  Outcome r = Digduel({"--" + std::string(100000, 'x')});
  EXPECT_EQ(r.status, 2);
  // The echo keeps 40 characters, here the two dashes and 38 of the x's, and then the ellipsis.
  EXPECT_EQ(r.firstErrLine(), "digduel: unknown option '--" + std::string(38, 'x') + "…'");
  r = Digduel({"--scene", "\x1b[2J\xff"});
  EXPECT_EQ(r.status, 2);
  // Bytes that a terminal could act on are shown as \x and two digits, while the printable [2J
  // between them stays.
  EXPECT_EQ(r.firstErrLine().rfind("digduel: unknown scene '\\x1B[2J\\xFF' (this build has: ", 0), 0u) << r.err;
  r = Digduel({"--screenshot", "x.png", "--tap", "\x07" + std::string(50, '1')});
  EXPECT_EQ(r.status, 2);
  // The cut counts the escaped form: \x07 takes four characters, which leaves 36 of the fifty
  // digits.
  EXPECT_EQ(r.firstErrLine(), "digduel: bad --tap value '\\x07" + std::string(36, '1') + "…': expected X,Y@FRAME");
}

TEST_F(Program, HelpAndVersionGoToStandardOutput) {
  Outcome help = Digduel({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: digduel", 0), 0u);
  EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
  // Help that was asked for is no fault, so the error output stays empty and the status is 0.
  EXPECT_EQ(help.err, "");
  Outcome version = Digduel({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("digduel ", 0), 0u);
}

TEST_F(Program, ScreenshotIsAPngOfTheWindowSize) {
  fs::path png = dir / "shot.png";
  // The size differs from the default window, so a program that ignored --window would fail here.
  // The tap lies inside the window and at frame 2 of 3, as the option demands.
  Outcome r = Digduel({"--screenshot", png.string(), "--scene", "Demo", "--window", "300x500", "--frames", "3",
                   "--tap", "150,460@2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(PngSize(png), (std::pair<uint32_t, uint32_t>{300, 500}));
  // A folder that does not exist: the file is named, before anything runs, as a bad value.
  fs::path nowhere = dir / "no such folder" / "shot.png";
  r = Digduel({"--screenshot", nowhere.string(), "--scene", "Demo", "--frames", "1"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(nowhere.string()), std::string::npos) << r.err;
}

// --report-start lists the phases of the start in order and then the first
// frame; with "exit" the program stops there, before the picture is written.
TEST_F(Program, StartReportEndsAtTheFirstFrame) {
  for (bool exitThere : {true, false}) {
    SCOPED_TRACE(exitThere ? "exit" : "go on");
    fs::path png = dir / "map.png";
    // Removed before each pass so that the file's presence speaks for this run alone.
    fs::remove(png);
    Outcome r = Digduel({"--screenshot", png.string(), "--scene", "Map", "--frames", "1",
                         exitThere ? "--report-start=exit" : "--report-start"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::exists(png), !exitThere);
    std::istringstream lines(r.out);
    std::string line;
    double last = 0;
    std::vector<std::string> phases;
    // The report ends at the first line that does not begin with "start:", such as the one that
    // names the written picture.
    while (std::getline(lines, line) && line.rfind("start:", 0) == 0) {
      const double ms = std::stod(line.substr(6));
      // The times count on from one start, so a later phase may equal the one before but not fall
      // below it.
      EXPECT_GE(ms, last) << line;
      last = ms;
      // The separator searched for is five characters long, so adding 5 lands on the first letter
      // of the phase's name.
      phases.push_back(line.substr(line.find(" ms  ") + 5));
    }
    ASSERT_FALSE(phases.empty()) << r.out;
    EXPECT_EQ(phases.back(), "first frame drawn offscreen") << r.out;
    EXPECT_NE(std::find(phases.begin(), phases.end(), "scene built"), phases.end()) << r.out;
    EXPECT_GT(last, 0.0);
    EXPECT_EQ(r.out.find("wrote " + png.string()) != std::string::npos, !exitThere) << r.out;
  }
}

// A recorded run's picture at a frame of it, on any window shape; a bad
// replay is named as the window names it.
TEST_F(Program, ScreenshotOfAReplayAtAFrame) {
  fs::path rec = dir / "run.txt";
  // The run ends at frame 90, so the frame 80 asked for below lies within it, after the key
  // pressed at 40.
  std::ofstream(rec) << "digduel-replay 1 seed 2 level 0 difficulty 0\n1 start\n40 key down\nend 90\n";
  fs::path png = dir / "deep.png";
  Outcome r = Digduel({"--screenshot", png.string(), "--replay", rec.string(), "--frames", "80", "--window", "1280x720"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(PngSize(png), (std::pair<uint32_t, uint32_t>{1280, 720}));
  fs::path bad = dir / "bad.txt";
  std::ofstream(bad) << "digduel-replay 1 seed 2 level 60 difficulty 0\nend 9\n";
  r = Digduel({"--screenshot", png.string(), "--replay", bad.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "digduel: " + bad.string() + ": replay line 1: --level must be 0 to 47, found 60\n");
  r = Digduel({"--screenshot", png.string(), "--replay", rec.string(), "--seed", "3"});
  // The same good replay is refused once --seed is added, because its header already says seed 2.
  EXPECT_EQ(r.status, 2) << "the replay brings its own seed";
}

// With no display to show a window on, the game says so in one line and
// stops, instead of running on unseen.
TEST_F(Program, WithoutADisplayTheGameSaysSoAndStops) {
  // Empty settings hide any display the tests themselves run under. The limit turns a game that
  // runs on into status 124, so the test fails instead of hanging.
  Outcome r = Digduel({"--scene", "Demo"}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}, 30);
  EXPECT_EQ(r.status, 1);
  // Exactly one line break means one line of error, with no usage after it.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("cannot open a window: no display"), std::string::npos) << r.err;
}

TEST_F(Program, MissingFontNamesTheDebianPackage) {
  // fontconfig with no font folders at all.
  fs::path conf = dir / "fonts.conf";
  // The cache is placed in the test's folder, so this odd setup does not touch the user's own font
  // cache.
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << (dir / "cache").string()
                      << "</cachedir></fontconfig>\n";
  Outcome r = Digduel({"--screenshot", (dir / "x.png").string(), "--scene", "Demo"},
                  {"FONTCONFIG_FILE=" + conf.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("install the Debian package fonts-wqy-microhei"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "x.png"));
}

TEST_F(Program, BadArtIsNamedAtStart) {
  struct Case {
    const char* name;
    const char* file;     // under art/
    const char* content;  // nullptr: the file is removed
    const char* says;
  };
  // A broken SVG must be found even when the scene does not draw it, whereas the missing one is
  // reported with the scene that needs it. The two palette cases part text that is not JSON from
  // valid JSON whose value is no colour.
  const Case cases[] = {
      {"broken SVG", "ui/panel.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"", "is not a valid SVG"},
      {"broken SVG the scene does not draw", "map/land_05.svg", "<svg", "is not a valid SVG"},
      {"missing SVG the scene draws", "ui/button.svg", nullptr, "is missing (drawn by scene \"Demo\")"},
      {"palette file that is not JSON", "palettes.json", "{\"red\": ", "not valid JSON"},
      {"palette colour that is not a colour", "palettes.json", "{\"red\": {\"#ff00ff\": \"red\"}}",
       "must map a #rrggbb colour"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case starts from a fresh copy, or the damage of the one before could be reported in its
    // place.
    fs::remove_all(dir / "assets");
    fs::path assets = CopyOfAssets();
    fs::path file = assets / "art" / k.file;
    if (k.content)
      std::ofstream(file, std::ios::trunc) << k.content;
    else
      fs::remove(file);
    Outcome r = Digduel({"--screenshot", (dir / "x.png").string(), "--scene", "Demo"},
                    {"DIGDUEL_ASSETS_DIR=" + assets.string()});
    EXPECT_EQ(r.status, 1);
    // The full path must appear, which also shows that the spoiled copy was read and not the usual
    // art.
    EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(k.says), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "x.png"));
  }
  // The window checks the same before it opens (here it could not open at all).
  fs::remove_all(dir / "assets");
  fs::path assets = CopyOfAssets();
  fs::remove(assets / "art" / "ui" / "button.svg");
  // With no usable video driver the window would fail as well, so a message about the art proves
  // that the art is checked first.
  Outcome r = Digduel({"--scene", "Demo"}, {"DIGDUEL_ASSETS_DIR=" + assets.string(), "SDL_VIDEODRIVER=none"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find((assets / "art" / "ui" / "button.svg").string() + " is missing"), std::string::npos) << r.err;
}

// The game in the window plays only on a folder where it can save, whether
// --data-dir or DIGDUEL_DATA_DIR names it; /proc is read-only even for root.
TEST_F(Program, AFolderThatCannotBeWrittenStopsTheGameHoweverItIsNamed) {
  struct Case {
    std::vector<std::string> args, env;
    std::string says;
  } cases[] = {
      {{"--scene", "Demo"}, {"DIGDUEL_DATA_DIR=/proc"}, "bad DIGDUEL_DATA_DIR value '/proc': cannot make or use that folder"},
      {{"--scene", "Demo", "--data-dir", "/proc"}, {}, "bad --data-dir value '/proc': cannot make or use that folder"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.says);
    Outcome r = Digduel(k.args, k.env, 30);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.firstErrLine(), "digduel: " + k.says);
  }
}

// A screenshot never touches the player's saves: it runs on a fresh folder
// that is gone when it ends, unless --data-dir names one.
TEST_F(Program, AScreenshotKeepsToAFreshFolderUnlessOneIsGiven) {
  fs::create_directories(dir / "tmp");
  const std::vector<std::string> shot = {"--screenshot", (dir / "map.png").string(), "--scene", "Map", "--frames", "2"};
  Outcome r = Digduel(shot, {"TMPDIR=" + (dir / "tmp").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_empty(dir / "data")) << "the folder of DIGDUEL_DATA_DIR is the player's";
  EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the fresh folder is removed";
  std::vector<std::string> given = shot;
  given.insert(given.end(), {"--data-dir", (dir / "given").string()});
  r = Digduel(given);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir / "given" / "GameLevelFile.json"));
  EXPECT_FALSE(fs::exists(dir / "given" / eng::DataFolderLock::kFileName)) << "the lock goes with its holder";
}

// Two programs on one data folder would each write the coins they hold: the
// second game, screenshot or simulation is refused, naming the one that has
// it. A lock left by a program that ended blocks nothing.
TEST_F(Program, AFolderInUseIsRefusedUntilItsHolderEnds) {
  const fs::path saves = dir / "saves";
  fs::create_directories(saves);
  int ready[2], hold[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(hold), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    ::close(hold[1]);  // else its own copy would keep the pipe open
    eng::DataFolderLock lock;
    std::string message;
    const char ok = lock.Take(saves.string(), message) == eng::DataFolderLock::Result::Taken ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    char c;
    (void)!::read(hold[0], &c, 1);
    ::_exit(0);  // ends without letting go: only the end of the process frees the lock
  }
  ::close(hold[0]);
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  const std::string inUse = "the data folder '" + saves.string() + "' is in use by another digduel (process " +
                            std::to_string(holder) + "); close it first, or give another folder with --data-dir";
  struct Case {
    std::vector<std::string> args, env;
    std::string says;
  } cases[] = {
      {{"--screenshot", (dir / "x.png").string(), "--scene", "Map", "--data-dir", saves.string()}, {}, "digduel: " + inUse},
      {{"--scene", "Map"}, {"DIGDUEL_DATA_DIR=" + saves.string()}, "digduel: " + inUse},
      {{"sim", "--data-dir", saves.string(), "--seconds", "0"}, {}, "digduel sim: " + inUse},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args[0]);
    Outcome r = Digduel(k.args, k.env, 30);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, k.says + "\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(fs::exists(saves / "GameLevelFile.json")) << "no save was read or written";
  ::close(hold[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  ASSERT_TRUE(fs::exists(saves / eng::DataFolderLock::kFileName)) << "the ended holder left its lock file";
  Outcome r = Digduel({"sim", "--data-dir", saves.string(), "--seconds", "0"}, {}, 30);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(saves / "GameLevelFile.json"));
}

// Past a file-size limit the saves fail and the run goes on; the signal that
// such a write raises would kill it at its first save.
TEST_F(Program, AFileSizeLimitFailsTheSaveAndNotTheRun) {
  // Only the program runs under the limit; its output goes through a pipe.
  const std::string cmd = "(bash -c 'ulimit -f 0; exec \"$0\" \"$@\"' " + Quote(DIGDUEL_BINARY) + " sim --data-dir " +
                          Quote((dir / "saves").string()) + " --seconds 1 </dev/null; echo \"status $?\") 2>&1 | cat >" +
                          Quote((dir / "out").string());
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string out = Slurp(dir / "out");
  EXPECT_NE(out.find("status 0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\"frame\""), std::string::npos) << "the run's state line: " << out;
}
