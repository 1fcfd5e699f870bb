// The simulator's readers: board files, scripts, replays and the command line.
#include <gtest/gtest.h>

#include "app/sim/BoardFile.hpp"
#include "app/sim/Replay.hpp"
#include "app/sim/SimOptions.hpp"
#include "app/sim/SimScript.hpp"

namespace {

// Feeds text and argument lists to the simulator's four parsers and pins both the values they
// return and the exact wording of each refusal. Every Parse call fills a caller's error string
// when it refuses, so tests check the result before they read through it. Bad tables pair an input
// with its expected message; the command-line tests pair an argument list with one instead. The
// replay tests build on the other readers, because a Replay holds a board and script commands. The
// second namespace block covers numeric limits, usually with values on and just past an edge.
struct Bad {
  const char* text;
  // Compared whole, not as a fragment, so a changed word, quote mark or line number in a parser's
  // message fails its case.
  const char* message;
};

TEST(BoardFileTest, ReadsEveryCellAndWritesItBack) {
  // Seven columns run from x = -3 to 3, and rows go down from the 'top' value. With top 3 the four
  // rows lie at y = 3, 2, 1 and 0, which is why bottom() is 0 and the '@' in the fourth column
  // gives the player (0, 3).
  const std::string text =
      "# a comment line, then the top row's y\n"
      "top 3   # trailing comment\n"
      "\n"
      ". . . @ . . .\n"
      "R Y B G S C H\n"
      "0 1 2 3 r y b\n"
      "g s c . . . .\n";
  std::string error;
  auto b = BoardFile::Parse(text, error);
  // An ASSERT leaves the test here on failure, so the lines below never read through an empty
  // result. The parser's message is streamed to show the reason.
  ASSERT_TRUE(b) << error;
  EXPECT_EQ(b->top, 3);
  EXPECT_EQ(b->bottom(), 0);
  EXPECT_EQ(b->player(), glm::ivec2(0, 3));

  auto cubes = b->cubes();
  // Neither '@' nor '.' makes a cube: the rows hold 0, 7, 7 and 3 cubes, 17 in all.
  ASSERT_EQ(cubes.size(), 17u);
  struct Want {
    int x, y;
    COLOR_TYPE kind;
    // -1 means the cube carries no skill. It cannot be 0, because the cell '0' stands for skill 0.
    int skill;
    bool locked;
  };
  // One sample for nearly every kind of cell. Capitals give unlocked cubes and small letters the
  // same kind locked: 'R' at (-3, 2) against 'r' at (1, 1). 'H' and the digits all read as Air,
  // and only the skill number tells them apart: -1 for 'H', 3 for the '3' at (0, 1).
  const Want want[] = {{-3, 2, COLOR_TYPE::Red, -1, false},  {2, 2, COLOR_TYPE::clearCube, -1, false},
                       {3, 2, COLOR_TYPE::Air, -1, false},   {-3, 1, COLOR_TYPE::Air, 0, false},
                       {0, 1, COLOR_TYPE::Air, 3, false},    {1, 1, COLOR_TYPE::Red, -1, true},
                       {3, 1, COLOR_TYPE::Blue, -1, true},   {-3, 0, COLOR_TYPE::Green, -1, true},
                       {-2, 0, COLOR_TYPE::Stone, -1, true}, {-1, 0, COLOR_TYPE::clearCube, -1, true}};
  for (const auto& w : want) {
    bool found = false;
    for (const auto& c : cubes)
      if (c.x == w.x && c.y == w.y) {
        found = true;
        EXPECT_EQ(c.kind, w.kind) << w.x << "," << w.y;
        EXPECT_EQ(c.skill, w.skill) << w.x << "," << w.y;
        EXPECT_EQ(c.locked, w.locked) << w.x << "," << w.y;
      }
    // Without this check a cube missing from the list would pass unnoticed, since the comparisons
    // above run only on a match.
    EXPECT_TRUE(found) << "no cube at " << w.x << "," << w.y;
  }

  // Written out and read again, and through the replay's one-line form.
  auto again = BoardFile::Parse(b->Write(), error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->top, b->top);
  EXPECT_EQ(again->rows, b->rows);
  // The compact form puts the top row's y before a colon, leaves out the spaces and separates rows
  // with '/', as in "1:...@...". That lets a whole board fit into one field of a replay header.
  auto compact = BoardFile::ParseCompact(b->Compact(), error);
  ASSERT_TRUE(compact) << error;
  EXPECT_EQ(compact->rows, b->rows);
  EXPECT_EQ(compact->top, 3);

  // A picture made from its own cubes is the same picture.
  auto rebuilt = BoardFile::FromCubes(cubes, b->player(), b->top);
  // The player and the top have to be passed in separately because the cubes do not hold them: the
  // top row here contains only the '@'. Equal rows also prove that kind, skill and lock together
  // are enough to choose each cell's letter again.
  EXPECT_EQ(rebuilt.rows, b->rows);
}

TEST(BoardFileTest, BadFilesNameTheLine) {
  const Bad cases[] = {
      {"top 2\nR R R R R R\n", "board line 2: expected 7 cells, found 6"},
      {"top 2\n@ . . . . . .\nR R R R R R R R\n", "board line 3: expected 7 cells, found 8"},
      {"# c\n\ntop 3 # y\n. . . @ . . .\n\nR R\n", "board line 6: expected 7 cells, found 2"},
      {"R R R R R R R\n", "board line 1: expected 'top Y' before the rows, found 'R'"},
      {"top\n", "board line 1: 'top' needs one whole number, the y of the first row"},
      {"top 1.5\n", "board line 1: 'top' needs one whole number, the y of the first row"},
      {"top 1\nR R X R R R @\n", "board line 2: unknown cell 'X'"},
      {"top 1\nR R RR R R R @\n", "board line 2: unknown cell 'RR'"},
      {"top 1\n@ . . . . . .\n. . . @ . . .\n", "board line 3: a second '@' (the first is on line 2)"},
      {"top 1\nR R R R R R R\n", "board: no '@' cell for the character"},
      {"# only a comment\n", "board: no 'top Y' line"},
  };
  for (const auto& c : cases) {
    // A new string for each case, so a message left by the case before cannot satisfy the
    // comparison.
    std::string error;
    EXPECT_FALSE(BoardFile::Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
  }
  std::string error;
  // The first row has its seven cells, so the fault is in the second. One-line boards have no
  // lines to name, so a wrong width is reported by row.
  EXPECT_FALSE(BoardFile::ParseCompact("3:RRRR@../SSS", error));
  EXPECT_EQ(error, "board row 2: expected 7 cells, found 3");
}

TEST(SimScriptTest, ReadsCommandsWithTheirLines) {
  std::string error;
  auto s = SimScript::Parse(
      "# set up\nstart\n\ntap -2 4.5\ncell 1 3 # a cube\nkey left\nwait 0.25\nframes 10\ndump\nad secondary\nwheel 358\n",
      error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->commands.size(), 9u);
  EXPECT_EQ(s->commands[0].op, SimOp::Start);
  EXPECT_EQ(s->commands[0].line, 2);
  EXPECT_EQ(s->commands[1].op, SimOp::Tap);
  EXPECT_EQ(s->commands[1].line, 4);
  EXPECT_DOUBLE_EQ(s->commands[1].x, -2);
  EXPECT_DOUBLE_EQ(s->commands[1].y, 4.5);
  // Each command uses only the fields it needs: coordinates in x and y, the seconds of a wait in
  // x, whole numbers such as frames and the wheel angle in n, and a key or advert setting in word.
  EXPECT_EQ(s->commands[3].word, "left");
  EXPECT_DOUBLE_EQ(s->commands[4].x, 0.25);
  EXPECT_EQ(s->commands[5].n, 10);
  EXPECT_EQ(s->commands[7].word, "secondary");
  EXPECT_EQ(s->commands[8].n, 358);
  // Every command's text reads back as the same command.
  for (const auto& c : s->commands) {
    // The text form holds only the command, not its place in the script, so line is left out of
    // the comparisons below.
    auto back = SimCommand::Parse(c.Text(), error);
    ASSERT_TRUE(back) << c.Text() << ": " << error;
    EXPECT_EQ(back->op, c.op);
    EXPECT_EQ(back->x, c.x);
    EXPECT_EQ(back->y, c.y);
    EXPECT_EQ(back->n, c.n);
    EXPECT_EQ(back->word, c.word);
  }
  // Full precision survives the text form.
  SimCommand tap;
  tap.op = SimOp::Tap;
  tap.x = 0.1;
  // Neither 0.1 nor -1/3 has an exact binary form, so text cut to a few digits, such as -0.333333,
  // would read back as a different double. The exact comparisons below would catch that, and a
  // replayed tap must land where the recorded one did.
  tap.y = -1.0 / 3.0;
  auto back = SimCommand::Parse(tap.Text(), error);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, tap.x);
  EXPECT_EQ(back->y, tap.y);
}

TEST(SimScriptTest, BadLinesNameTheLineAndTheCommand) {
  // Arguments are counted before they are read, so 'tap 1' reports the count and 'cell a 2'
  // reports the text. Names are case-sensitive, as 'START' shows. The value 'nan' needs its own
  // case because NaN compares false with everything, so a plain test for below 0 would let it
  // through. For 'wheel', 0 and 359 sit just outside the range of 1 to 358.
  const Bad cases[] = {
      {"start\nwait 1\nframes 2\njump\n", "script line 4: unknown command 'jump'"},
      {"tap 1\n", "script line 1: 'tap' expects X Y, found 1 argument"},
      {"tap 1 2 3\n", "script line 1: 'tap' expects X Y, found 3 arguments"},
      {"cell a 2\n", "script line 1: 'cell' expects two numbers X Y, found 'a 2'"},
      {"key up\n", "script line 1: unknown key 'up' (left, right or down)"},
      {"wait -1\n", "script line 1: 'wait' expects a number of seconds, 0 or more, found '-1'"},
      {"wait nan\n", "script line 1: 'wait' expects a number of seconds, 0 or more, found 'nan'"},
      {"frames 1.5\n", "script line 1: 'frames' expects a whole number of frames, 0 or more, found '1.5'"},
      {"dump now\n", "script line 1: 'dump' expects no arguments, found 1 argument"},
      {"START\n", "script line 1: unknown command 'START'"},
      {"ad maybe\n",
       "script line 1: unknown advert setting 'maybe' (watched, skipped, none, primary, secondary or both)"},
      {"ad\n", "script line 1: 'ad' expects watched, skipped, none, primary, secondary or both, found 0 arguments"},
      {"wheel 0\n", "script line 1: 'wheel' expects a whole angle from 1 to 358, found '0'"},
      {"wheel 359\n", "script line 1: 'wheel' expects a whole angle from 1 to 358, found '359'"},
      {"wheel 45.5\n", "script line 1: 'wheel' expects a whole angle from 1 to 358, found '45.5'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(SimScript::Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
  }
}

TEST(SimScriptTest, CommandsOfSystemsNotBuiltAreRefusedByName) {
  // Driven by the command table itself, so an entry marked as not built is covered without a
  // change here.
  for (const auto& spec : kSimCommands) {
    if (spec.built) continue;
    std::string error;
    const std::string line = "dump\n" + std::string(spec.name) + " 1\n";
    EXPECT_FALSE(SimScript::Parse(line, error)) << spec.name;
    // Searching backwards from position 0 can match only at the start of the string, so this is a
    // prefix test. The rest of the message is left free.
    EXPECT_EQ(error.rfind("script line 2: unknown command '" + std::string(spec.name) + "'", 0), 0u) << error;
  }
}

TEST(ReplayTest, WritesAndReadsEveryField) {
  std::string error;
  Replay r;
  r.seed = 42;
  r.level = 5;
  r.difficulty = 2;
  r.board = BoardFile::Parse("top 1\n. . . @ . . .\nR R S S B B H\n", error);
  ASSERT_TRUE(r.board) << error;
  auto script = SimScript::Parse("start\ntap -2 4.5\nkey down\n", error);
  ASSERT_TRUE(script) << error;
  int64_t f = 1;
  // f grows before it is stored, so the three inputs land on frames 8, 15 and 22, in the rising
  // order a replay requires. The second one is the 15 checked below.
  for (const auto& c : script->commands) r.inputs.push_back({f += 7, c});
  r.endFrame = 7200;
  r.tutorial = true;
  r.opened = 5;

  auto back = Replay::Parse(r.Write(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(back->tutorial);
  EXPECT_EQ(back->opened, 5);
  EXPECT_EQ(back->seed, 42u);
  EXPECT_EQ(back->level, 5);
  EXPECT_EQ(back->difficulty, 2);
  ASSERT_TRUE(back->board);
  EXPECT_EQ(back->board->rows, r.board->rows);
  EXPECT_EQ(back->board->top, 1);
  ASSERT_EQ(back->inputs.size(), 3u);
  EXPECT_EQ(back->inputs[1].frame, 15);
  EXPECT_EQ(back->inputs[1].command.Text(), "tap -2 4.5");
  EXPECT_EQ(back->inputs[2].command.word, "down");
  EXPECT_EQ(back->endFrame, 7200);
  // Writing the parsed replay again must give the same text, which also covers what is not
  // compared by name above, such as the first input.
  EXPECT_EQ(back->Write(), r.Write());
}

TEST(ReplayTest, BadFilesNameTheLine) {
  // Several of these headers have no seed or level and still get another message, so missing
  // fields are looked for only after the rest has been read. The cases also show that 'dump', a
  // valid script command, is no input for a replay, that frames may not go backwards, and that
  // 'end' must come last and not before the final input.
  const Bad cases[] = {
      {"", "replay: empty file"},
      {"hello\n", "replay line 1: not a replay (expected 'digduel-replay VERSION ...')"},
      {"digduel-replay 9 seed 1\nend 1\n", "replay line 1: replay format 9 is not known (this build reads 1)"},
      {"digduel-replay 1 seed x\nend 1\n", "replay line 1: 'seed' needs a whole number, 0 or more, found 'x'"},
      {"digduel-replay 1 colour 3\nend 1\n", "replay line 1: unknown header field 'colour'"},
      {"digduel-replay 1 tutorial yes\nend 1\n", "replay line 1: 'tutorial' is 0 or 1, found 'yes'"},
      {"digduel-replay 1 opened 48\nend 1\n", "replay line 1: 'opened' is a level, 0 to 47, found '48'"},
      {"digduel-replay 1 board 3:RRR\nend 1\n", "replay line 1: board row 1: expected 7 cells, found 3"},
      {"digduel-replay 1\n5 start\n", "replay: no 'end' line (the file is cut short)"},
      {"digduel-replay 1\n5 start\n3 key left\nend 9\n", "replay line 3: frame 3 comes before the frame of the line above"},
      {"digduel-replay 1\n5 dump\nend 9\n", "replay line 2: 'dump' is not an input"},
      {"digduel-replay 1\n5 jump\nend 9\n", "replay line 2: unknown command 'jump'"},
      {"digduel-replay 1\nstart\nend 9\n", "replay line 2: expected a frame number (1 or more) and an input, found 'start'"},
      {"digduel-replay 1\n9 start\nend 5\n", "replay line 3: the run ends on frame 5, before its last input"},
      {"digduel-replay 1\nend 5\n6 start\n", "replay line 3: nothing may follow the 'end' line"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Replay::Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
  }
}

TEST(SimOptionsTest, ReadsTheCommandLine) {
  std::string error;
  // The list starts at the first option, with no program name in front.
  auto o = SimOptions::Parse({"--seed", "7", "--level", "12", "--difficulty", "2", "--board", "b.txt", "--bot",
                              "greedy", "--seconds", "120", "--record", "r.txt", "--data-dir", "d"},
                             error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->level, 12);
  EXPECT_EQ(o->difficulty, 2);
  EXPECT_EQ(o->boardFile, "b.txt");
  EXPECT_EQ(o->bot, "greedy");
  EXPECT_DOUBLE_EQ(o->seconds, 120);
  EXPECT_EQ(o->recordFile, "r.txt");
  EXPECT_EQ(o->dataDir, "d");
  EXPECT_FALSE(o->tutorial);
  EXPECT_TRUE(SimOptions::Parse({"--tutorial"}, error)->tutorial);
  // The campaign starts on the map unless a scene is given.
  EXPECT_EQ(SimOptions::Parse({"--bot", "campaign"}, error)->scene, "Map");
  // An explicit scene wins over the one the campaign bot would choose.
  EXPECT_EQ(SimOptions::Parse({"--bot", "campaign", "--scene", "Shop"}, error)->scene, "Shop");
  // A replay plays in the window asked for, the reference screen unless told.
  auto replay = SimOptions::Parse({"--replay", "r.txt", "--window", "1280x720"}, error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->windowWidth, 1280);
  EXPECT_EQ(replay->windowHeight, 720);
  // With no options at all, parsing still succeeds and gives the default window.
  EXPECT_EQ(SimOptions::Parse({}, error)->windowHeight, 1920);
  // Levels pick their boss; boss levels add the difficulty to it.
  EXPECT_EQ(SimOptions::MonsterIndex(0, 0), 3);
  // Levels 21 and 47 are boss levels: 20 less difficulty 2 leaves a base of 18, and 43 less
  // difficulty 1 leaves 42. Level 0 is not one and has only difficulty 0.
  EXPECT_EQ(SimOptions::MonsterIndex(21, 2), 20);
  EXPECT_EQ(SimOptions::MonsterIndex(47, 1), 43);
}

TEST(SimOptionsTest, BadUsageIsExplained) {
  // Some cases are valid option by option and fail only in combination. Level 5 is a boss level,
  // so difficulty 3 fails on its range, while difficulty 1 is in range but refused for level 4.
  // '+540x960' has sizes within the limits and is refused for its sign.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--jump"}, "unknown option '--jump' (see digduel sim --help)"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "--seed needs a whole number, 0 or more, found '-1'"},
      {{"--level", "48"}, "--level must be 0 to 47, found 48"},
      {{"--level", "5", "--difficulty", "3"}, "--difficulty must be 0 to 2, found 3"},
      {{"--level", "4", "--difficulty", "1"},
       "--difficulty is for boss levels (5, 10, 12, 18, 21, 25, 28, 32, 34, 39, 45, 47); level 4 has only difficulty 0"},
      {{"--bot", "smart"}, "--bot is greedy, random or campaign, found 'smart'"},
      {{"--bot", "campaign", "--board", "b"}, "--board is for one fight: it does not go with --bot campaign"},
      {{"--seconds", "-2"}, "--seconds needs a number of seconds, 0 or more, found '-2'"},
      {{"--script", "a", "--bot", "random"}, "--script and --bot cannot be used together"},
      {{"--replay", "r", "--seed", "3"},
       "--replay takes its scene, seed, level, board, tutorial and inputs from the replay; only --data-dir and --window go with it"},
      {{"--replay", "r", "--scene", "Map"},
       "--replay takes its scene, seed, level, board, tutorial and inputs from the replay; only --data-dir and --window go with it"},
      {{"--replay", "r", "--tutorial"},
       "--replay takes its scene, seed, level, board, tutorial and inputs from the replay; only --data-dir and --window go with it"},
      {{"--scene", "map"}, "--scene is Map, Game, Shop, WinSceneNew or LoseDragon, found 'map'"},
      {{"--window", "540"}, "--window needs a size WxH, each from 64 to 8192, found '540'"},
      {{"--window", "540x9000"}, "--window needs a size WxH, each from 64 to 8192, found '540x9000'"},
      {{"--window", "+540x960"}, "--window needs a size WxH, each from 64 to 8192, found '+540x960'"},
      {{"--scene", "LoseDragon", "--board", "b"}, "--board is for the fight: it goes with --scene Game only"},
  };
  for (const auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(SimOptions::Parse(args, error)) << message;
    EXPECT_EQ(error, message);
  }
}

}  // namespace

// ---- the shared text helper and the ranges of every number read ----------

namespace {

TEST(BoardFileTest, RowsStayWhereFloatPositionsAreExact) {
  // Builds n rows in all: the character's row first, then n - 1 full ones.
  auto rows = [](int n) {
    std::string s = ". . . @ . . .\n";
    for (int i = 1; i < n; ++i) s += "R Y B G S C H\n";
    return s;
  };
  // Each of these crashed the game or left the character unable to settle.
  const Bad cases[] = {
      {"top 33554432\n. . . @ . . .\nS S S S S S S\n",
       "board line 1: 'top' must be from -100000 to 100000, found '33554432'"},
      {"top 16777216\n. . . @ . . .\n", "board line 1: 'top' must be from -100000 to 100000, found '16777216'"},
      {"top -16777216\n. . . @ . . .\n", "board line 1: 'top' must be from -100000 to 100000, found '-16777216'"},
      {"top -2147483648\n. . . @ . . .\n",
       "board line 1: 'top' must be from -100000 to 100000, found '-2147483648'"},
      {"top 99999999999999999999\n", "board line 1: 'top' must be from -100000 to 100000, found '99999999999999999999'"},
      {"top 100001\n. . . @ . . .\n", "board line 1: 'top' must be from -100000 to 100000, found '100001'"},
      {"top -99999\n. . . @ . . .\nR R R R R R R\nS S S S S S S\n",
       "board line 4: this row would lie below y = -100000, the lowest a board may reach"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(BoardFile::Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
  }
  std::string error;
  // At most 5000 rows; the first one too many is named.
  EXPECT_TRUE(BoardFile::Parse("top 0\n" + rows(5000), error)) << error;
  EXPECT_FALSE(BoardFile::Parse("top 0\n" + rows(5001), error));
  EXPECT_EQ(error, "board line 5002: a board has at most 5000 rows");
  // The edges themselves are allowed.
  auto high = BoardFile::Parse("top 100000\n. . . @ . . .\n", error);
  ASSERT_TRUE(high) << error;
  auto low = BoardFile::Parse("top -99999\n. . . @ . . .\nS S S S S S S\n", error);
  ASSERT_TRUE(low) << error;
  EXPECT_EQ(low->bottom(), -100000);
  // A replay's one-line board keeps the same ranges.
  EXPECT_FALSE(BoardFile::ParseCompact("33554432:...@...", error));
  EXPECT_EQ(error, "board: 'top' must be from -100000 to 100000, found '33554432'");
  EXPECT_FALSE(BoardFile::ParseCompact("-100000:...@.../SSSSSSS", error));
  EXPECT_EQ(error, "board line 2: this row would lie below y = -100000, the lowest a board may reach");
  std::string many = "0:...@...";
  for (int i = 0; i < 5000; ++i) many += "/SSSSSSS";
  EXPECT_FALSE(BoardFile::ParseCompact(many, error));
  // A one-line board has no separate 'top' line, so here the number in the message is the row
  // itself: one character row and 5000 stone rows make 5001.
  EXPECT_EQ(error, "board line 5001: a board has at most 5000 rows");
}

TEST(SimScriptTest, NoScriptAsksForMoreThanAnHour) {
  const Bad cases[] = {
      {"wait 1e308\n", "script line 1: 'wait' may be at most 3600 seconds (one hour of game time), found '1e308'"},
      {"wait 2147483647\n",
       "script line 1: 'wait' may be at most 3600 seconds (one hour of game time), found '2147483647'"},
      {"wait 3600.001\n",
       "script line 1: 'wait' may be at most 3600 seconds (one hour of game time), found '3600.001'"},
      {"frames 9223372036854775807\n",
       "script line 1: 'frames' may be at most 216000 frames (one hour of game time), found '9223372036854775807'"},
      {"frames 99999999999999999999\n",
       "script line 1: 'frames' may be at most 216000 frames (one hour of game time), found '99999999999999999999'"},
      {"wait 3000\nstart\nframes 36000\nwait 0.5\n",
       "script line 4: the waits come to more than one hour of game time (3600 s), the longest a run may last"},
      {"tap 0 1e308\n", "script line 1: 'tap' expects X and Y from -1000000 to 1000000, found '0 1e308'"},
      {"cell -2000000 3\n", "script line 1: 'cell' expects X and Y from -1000000 to 1000000, found '-2000000 3'"},
      {"tap 0 inf\n", "script line 1: 'tap' expects two numbers X Y, found '0 inf'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(SimScript::Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
  }
  std::string error;
  // 1800 s and 108000 frames (another 1800 s) add up to exactly one hour, which is still allowed,
  // as are coordinates on both edges.
  auto hour = SimScript::Parse("wait 1800\nframes 108000\ntap -1000000 1000000\n", error);
  ASSERT_TRUE(hour) << error;
  EXPECT_EQ(hour->commands[1].n, 216000 / 2);
}

TEST(ReplayTest, HeaderNamesEachFieldOnceAndFramesStayWithinAnHour) {
  const Bad cases[] = {
      {"digduel-replay 1 seed 1 level 0 difficulty 0\nend 9223372036854775807\n",
       "replay line 2: 'end' may be at most frame 216000 (one hour of game time), found '9223372036854775807'"},
      {"digduel-replay 1 seed 1 level 0 difficulty 0\n9223372036854775807 start\nend 9223372036854775807\n",
       "replay line 2: frame 9223372036854775807 lies past frame 216000, the end of an hour of game time"},
      {"digduel-replay 1 seed 1 level 0 difficulty 0\n216001 start\nend 216001\n",
       "replay line 2: frame 216001 lies past frame 216000, the end of an hour of game time"},
      {"digduel-replay 1 seed 1 seed 2 level 0 difficulty 0\nend 9\n", "replay line 1: 'seed' is given twice"},
      {"digduel-replay 1 seed 1 level 0 difficulty 0 level 0\nend 9\n", "replay line 1: 'level' is given twice"},
      {"digduel-replay 1 seed 1 level 0 difficulty 0 board 1:...@... board 1:...@...\nend 9\n",
       "replay line 1: 'board' is given twice"},
      {"digduel-replay 1 seed 1 level 0 difficulty\nend 9\n", "replay line 1: 'difficulty' has no value"},
      {"digduel-replay 1 seed 1 scene Demo\nend 9\n",
       "replay line 1: 'scene' is Map, Game, Shop, WinSceneNew or LoseDragon, found 'Demo'"},
      {"digduel-replay 1 seed 1 scene Map board 1:...@...\nend 9\n",
       "replay line 1: a board goes with the fight (scene Game) only"},
      {"digduel-replay 1 seed 1 scene Game\nend 9\n", "replay line 1: the header has no 'level'"},
      {"\ndigduel-replay 1 seed 1 level 0\nend 9\n", "replay line 2: the header has no 'difficulty'"},
      {"digduel-replay 1 level 0 difficulty 0\nend 9\n", "replay line 1: the header has no 'seed'"},
      {"digduel-replay 1\nend 9\n", "replay line 1: the header has no 'seed'"},
      {"digduel-replay 1 seed 18446744073709551616 level 0 difficulty 0\nend 9\n",
       "replay line 1: 'seed' needs a whole number, 0 or more, found '18446744073709551616'"},
      {"digduel-replay 1 seed 1 level 99999999999 difficulty 0\nend 9\n",
       "replay line 1: --level must be 0 to 47, found 99999999999"},
      {"digduel-replay 1 seed 1 level 0 difficulty 0 board 16777216:...@...\nend 9\n",
       "replay line 1: board: 'top' must be from -100000 to 100000, found '16777216'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Replay::Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
  }
  // The largest seed and the last frame of an hour are read back.
  Replay r;
  // The largest 64-bit value would not survive a pass through a signed integer or a double, so
  // this proves that the seed stays unsigned all the way.
  r.seed = UINT64_MAX;
  r.endFrame = 216000;
  std::string error;
  auto back = Replay::Parse(r.Write(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seed, UINT64_MAX);
  EXPECT_EQ(back->endFrame, 216000);
}

TEST(SimOptionsTest, NumbersOutsideTheirRangesAreRefused) {
  // 18446744073709551616 is 2^64, one more than a 64-bit seed can hold. The last two cases cover
  // how input is quoted in messages: a value of 100 letters is cut to 40 and an ellipsis, and
  // unprintable bytes appear as \x codes, so a message stays short and readable.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--seconds", "1e308"}, "--seconds may be at most 3600 (one hour of game time), found '1e308'"},
      {{"--bot", "greedy", "--seconds", "7200"}, "--seconds may be at most 3600 (one hour of game time), found '7200'"},
      {{"--seconds", "nan"}, "--seconds needs a number of seconds, 0 or more, found 'nan'"},
      {{"--seed", "18446744073709551616"},
       "--seed needs a whole number from 0 to 18446744073709551615, found '18446744073709551616'"},
      {{"--level", "99999999999"}, "--level needs a whole number, found '99999999999'"},
      {{"--bot", std::string(100, 'g')}, "--bot is greedy, random or campaign, found '" + std::string(40, 'g') + "…'"},
      {{std::string("--\x01\xff")}, "unknown option '--\\x01\\xFF' (see digduel sim --help)"},
  };
  for (const auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(SimOptions::Parse(args, error)) << message;
    EXPECT_EQ(error, message);
  }
  std::string error;
  // Both values lie exactly on their upper limits, so the limits themselves are accepted.
  auto o = SimOptions::Parse({"--seed", "18446744073709551615", "--seconds", "3600"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->seed, UINT64_MAX);
  EXPECT_EQ(o->seconds, 3600);
}

}  // namespace
