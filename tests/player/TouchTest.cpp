/*
 * Follows a press from the input to its effect. TapWorld and TapCell place it on the next frame,
 * where MoveControl drills a neighbouring cube at once, asks RayRode for a route, or ignores it.
 * The tests tell these apart by the hub's SetScoreNum count, by reMoveBool and by targetVe2.
 * Drills of the stone and the debounce are called directly, without a press.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.hpp"

using playertest::PlayerFixture;

namespace {
// Lets the character land and settle on its start cell.
void Ready(PlayerFixture& f) { f.Step(2); }
}  // namespace

TEST(MoveControl, DebounceAcceptsOneTapIn0_3Seconds) {
  PlayerFixture f;
  EXPECT_TRUE(f.move->ClickJudge());
  f.Seconds(0.2);
  EXPECT_FALSE(f.move->ClickJudge()) << "0.2 s after an accepted tap";
  // 0.2 + 0.11 = 0.31 s after the accepted tap, but only 0.11 s after the refused one: a refused
  // tap must not start the wait again.
  f.Seconds(0.11);
  EXPECT_TRUE(f.move->ClickJudge()) << "0.3 s after an accepted tap";
}

TEST(MoveControl, NeighbourCubesAreDrilledAtOnceWithoutASearch) {
  struct Case {
    const char* name;
    int x, y;  // the tapped cube
  };
  for (Case c : {Case{"below", 0, 4}, Case{"left", -1, 5}, Case{"right", 1, 5}}) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    // The second picture adds the side cubes to the first. Each tapped cube touches no other of
    // its colour, so its group is that one cube and a single score report is expected in every
    // case.
    f.Build({"..BRB..", "...@...", "GGRGRGG"}, 6);
    f.Build({"..Y.Y.."}, 5);
    Ready(f);
    f.TapCell(c.x, c.y);
    EXPECT_FALSE(f.rode->reMoveBool) << "no route search";
    EXPECT_EQ(f.hub->Count("SetScoreNum"), 1) << "the tapped cube's group was drilled";
    f.Step(30);
    EXPECT_EQ(f.At(c.x, c.y), nullptr);
  }
}

TEST(MoveControl, TappedSkillCubeBesideTheCharacterIsReachedNotDrilled) {
  PlayerFixture f;
  f.Build({"...@H..", "GGRGRGG"}, 5);
  Ready(f);
  f.TapCell(1, 5);
  EXPECT_EQ(f.hub->Count("SetScoreNum"), 0);
  // Unlike a coloured neighbour, the skill cube is handled as an empty cell to walk into: the
  // route aims at its centre, (1, 5.5), and no drill is set for the end.
  EXPECT_TRUE(f.rode->reMoveBool);
  EXPECT_TRUE(f.rode->nowIsAir);
  EXPECT_FALSE(PlayerMove::isHitCube_Move);
  EXPECT_EQ(f.rode->targetVe2, glm::vec2(1.f, 5.5f));
}

TEST(MoveControl, IgnoredTaps) {
  struct Case {
    const char* name;
    std::function<void(PlayerFixture&)> setup;
    glm::vec2 tap;          // world point
    // Separates the checks made before the debounce from those made after it. A tap while stunned
    // or switched off leaves clickWaitOK true, so the next tap is not held up; the other ignored
    // taps cost the 0.3 s wait.
    bool usesUpTheWait;     // the tap was accepted by the debounce
  };
  const std::vector<Case> cases = {
      {"while stunned", [](PlayerFixture& f) { f.player->isSwoon = true; }, {-2.f, 4.5f}, false},
      {"while the run switch is off", [](PlayerFixture& f) { f.hub->gameStateOpen = false; }, {-2.f, 4.5f}, false},
      {"on a falling cube", [](PlayerFixture& f) { f.At(-2, 4)->stateMy = CubeState::down_My; }, {-2.f, 4.5f},
       true},
      {"outside the columns", [](PlayerFixture&) {}, {3.6f, 5.5f}, true},
      {"on the character's own cell", [](PlayerFixture&) {}, {0.f, 5.5f}, true},
      {"on the cell right above the character", [](PlayerFixture&) {}, {0.f, 6.5f}, true},
      {"on a cell floating in open air", [](PlayerFixture&) {}, {-2.f, 7.5f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    f.Build({"...@...", "RRRRRRR"}, 5);
    Ready(f);
    // Changed only after the character has settled, and right before the tap, so that the state is
    // still in force on the frame that reads the press.
    c.setup(f);
    f.TapWorld(c.tap);
    f.Step();
    EXPECT_FALSE(f.rode->reMoveBool) << "no search";
    EXPECT_EQ(f.hub->Count("SetScoreNum"), 0) << "nothing drilled";
    EXPECT_EQ(f.move->clickWaitOK, !c.usesUpTheWait);
  }
}

// The target is the centre of the tapped cell, so a tap at (2.2, 5.9) gives (2, 5.5). The point
// (-2, 7.5) is ignored on the flat board of the test above, but accepted here because the step's
// top cube at (-3, 6) is beside the way to it.
TEST(MoveControl, EmptyCellTargets) {
  struct Case {
    const char* name;
    glm::vec2 tap;
    glm::vec2 target;  // expected RayRode.targetVe2
  };
  // Row 4 is full; a step of two cubes stands at (-3, 5) and (-3, 6).
  const std::vector<Case> cases = {
      {"a cell with a cube below: the cell on top of that cube", {2.2f, 5.9f}, {2.f, 5.5f}},
      {"x = 2.5 rounds to column 2", {2.5f, 5.5f}, {2.f, 5.5f}},
      {"x = -2.5 rounds to column -2", {-2.5f, 7.5f}, {-2.f, 7.5f}},
      {"x = 1.5 rounds to column 2", {1.5f, 5.5f}, {2.f, 5.5f}},
      {"a cell above empty space beside the top of a step", {-2.f, 7.5f}, {-2.f, 7.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    f.Build({"R......", "R..@...", "RRRRRRR"}, 6);
    Ready(f);
    f.TapWorld(c.tap);
    f.Step();
    EXPECT_TRUE(f.rode->reMoveBool);
    EXPECT_FALSE(PlayerMove::isHitCube_Move);
    EXPECT_NEAR(f.rode->targetVe2.x, c.target.x, 1e-4);
    EXPECT_NEAR(f.rode->targetVe2.y, c.target.y, 1e-4);
  }
  // Ties go to the even column, so 1.5 and 2.5 both give 2. They are repeated here without the
  // trip through screen coordinates that a tap makes.
  EXPECT_EQ(MoveControl::TapColumn(2.5f), 2.f);
  EXPECT_EQ(MoveControl::TapColumn(-2.5f), -2.f);
  EXPECT_EQ(MoveControl::TapColumn(1.5f), 2.f);
}

TEST(MoveControl, StoneTakesThreeDrillsAndBreaksOnTheThird) {
  PlayerFixture f;
  f.Build({"...@...", "RRRSRRR"}, 5);
  Ready(f);
  CubeBase* stone = f.At(0, 4);
  for (int hit = 1; hit <= 2; ++hit) {
    // Called directly, the drill does not pass the tap debounce, so all three hits can fall in the
    // same frame. The hits left go 3, 2, 1, and the third drill breaks the stone.
    f.move->Ray_Cube_My({0, -1, 0});
    EXPECT_EQ(stone->stoneHitNum, 3 - hit);
    EXPECT_EQ(f.hub->Count("StoneDestroy"), 0);
  }
  f.move->Ray_Cube_My({0, -1, 0});
  EXPECT_EQ(f.hub->Count("StoneDestroy"), 1);
  EXPECT_EQ(f.hub->Count("SetScoreNum"), 0) << "a stone is never drilled as a group";
  f.Step(40);
  EXPECT_EQ(f.At(0, 4), nullptr);
}

TEST(MoveControl, ArrowKeysTapTheNeighbourCells) {
  struct Case {
    const char* name;
    eng::Key key;
    const char* row;   // the character's row, the character at x = 0
    glm::ivec2 cube;   // the cube drilled, or none
    float walkedTo;    // the character's x afterwards
  };
  const std::vector<Case> cases = {
      {"down drills the floor", eng::Key::Down, "..B@Y..", {0, 4}, 0.f},
      {"left drills the cube on the left", eng::Key::Left, "..B@Y..", {-1, 5}, 0.f},
      {"right drills the cube on the right", eng::Key::Right, "..B@Y..", {1, 5}, 0.f},
      {"right onto an empty cell walks there", eng::Key::Right, "..B@...", {99, 99}, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    f.Build({c.row, "GGRGRGG"}, 5);
    Ready(f);
    f.input().InjectKeyPress(c.key, f.world.clock.frameCount + 1);
    // A step of one cell takes 0.2 s at 5 units per second, so this leaves time to arrive and for
    // a drilled cube to be gone.
    f.Seconds(0.6);
    const bool drills = c.cube.x != 99;
    EXPECT_EQ(f.hub->Count("SetScoreNum"), drills ? 1 : 0);
    if (drills) {
      EXPECT_EQ(f.At(c.cube.x, c.cube.y), nullptr);
    }
    EXPECT_EQ(f.PlayerPos().x, c.walkedTo);
  }
}

TEST(MoveControl, SinkingBelowTheNextChunkBuildsIt) {
  PlayerFixture f;
  // The fixture does not connect the generator to MoveControl, so the test does. origenNextY moves
  // down as chunks are built, and half a unit below it is enough to call for the next one.
  f.move->creatMy = f.board.generator;
  const float before = f.gen().origenNextY;
  f.PlacePlayer(0.f, before - 0.5f);
  f.player->stateMy = CubeState::down_My;  // keep it where it is
  f.Step();
  EXPECT_LT(f.gen().origenNextY, before);
}
