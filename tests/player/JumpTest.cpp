// A climb's jump on a board that changes while the character is in the air.
#include <gtest/gtest.h>

#include "PlayerFixture.hpp"

using playertest::PlayerFixture;

namespace {

// The character at (0, 5) beside a red cube at (-1, 5), on a floor at y = 4
// whose two right cells are a separate blue pair.
void Build(PlayerFixture& f) {
  f.Build({".......", "..R@...", "GGGGGBB"}, 6);
  f.Step(2);
}

// Taps the empty cell on top of the red cube (a climb: jump, then walk left)
// and steps until the jump has carried the character past half a cell up,
// where nothing is under its feet any more.
void JumpTowardTheTop(PlayerFixture& f) {
  f.TapCell(-1, 6);
  for (int i = 0; i < 30 && f.PlayerPos().y < 5.6f; ++i) f.Step();
  ASSERT_GE(f.PlayerPos().y, 5.6f) << "the climb's jump did not start";
  ASSERT_FALSE(RayRode::over_Jump);
}

bool AtRest() {
  return RayRode::over_X && RayRode::over_Y && RayRode::over_Jump &&
         PlayerMove::playMoveInstance->stateMy == CubeState::static_My;
}

}  // namespace

// A cube settles on the climb's top while the character jumps: the walk onto
// it is blocked, so the character falls back onto its old cell instead of
// standing in the air, and the next tap is served.
TEST(PlayerJump, ABlockedWalkAfterTheJumpFallsBackAndTakesTheNextTap) {
  PlayerFixture f;
  Build(f);
  JumpTowardTheTop(f);
  f.Place('B', -1, 6);
  f.Seconds(1.0);
  EXPECT_EQ(f.PlayerPos(), glm::vec3(0.f, 5.f, PlayerMove::kRestZ)) << "the character stays in the air";
  EXPECT_TRUE(AtRest());
  f.TapCell(2, 5);
  f.Seconds(1.0);
  EXPECT_EQ(f.PlayerPos().x, 2.f) << "the tap after the blocked climb was never served";
}

// A removal elsewhere on the board asks the character to check its footing
// while it is in the air: the jump goes on undisturbed and the climb ends on
// top of the red cube.
TEST(PlayerJump, ARemovalDuringTheJumpDoesNotStartAFall) {
  PlayerFixture f;
  Build(f);
  JumpTowardTheTop(f);
  f.connect().DrillStart(f.At(3, 4));  // the blue pair goes; the board tells the character
  ASSERT_EQ(f.At(3, 4), nullptr);
  float lowest = f.PlayerPos().y;
  for (int i = 0; i < 6; ++i) {  // the rest of the jump's 0.2 s
    f.Step();
    lowest = std::min(lowest, f.PlayerPos().y);
  }
  EXPECT_GE(lowest, 5.6f) << "a fall pulled the jumping character down";
  f.Seconds(1.0);
  EXPECT_EQ(f.PlayerPos(), glm::vec3(-1.f, 6.f, PlayerMove::kRestZ));
  EXPECT_TRUE(AtRest());
}

// Killed in the air: the jump ends where the character is, with no landing
// and no fall. Its floor going afterwards takes the body down; the revival
// stops that fall and places the character afresh, at rest and still.
TEST(PlayerJump, ACharacterKilledInTheJumpStaysWhereItIsAndIsRevivedAtRest) {
  PlayerFixture f;
  f.Build({".......", "..R@...", "GGGGGBB", "SSSSSSS"}, 6);
  f.Step(2);
  JumpTowardTheTop(f);
  const glm::vec3 dead = f.PlayerPos();
  f.player->CharactorDie();
  f.Seconds(1.0);
  EXPECT_EQ(f.PlayerPos(), dead) << "the jump's landing started a fall after the death";
  f.connect().DrillStart(f.At(0, 4));  // the green floor goes
  f.Seconds(0.15);
  ASSERT_LT(f.PlayerPos().y, dead.y) << "the body falls with its floor";
  f.player->PlayerRes();
  f.Seconds(2.0);
  const glm::vec3 revived = f.PlayerPos();
  EXPECT_EQ(revived, glm::vec3(0.f, 4.f, PlayerMove::kRestZ)) << "on the stone floor";
  EXPECT_EQ(f.player->stateMy, CubeState::static_My);
  f.Seconds(1.0);
  EXPECT_EQ(f.PlayerPos(), revived) << "marked at rest while still moving";
}
