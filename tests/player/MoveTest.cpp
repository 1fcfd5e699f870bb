#include <gtest/gtest.h>

#include "PlayerFixture.hpp"
#include "platform/ui/SceneFade.hpp"

using playertest::PlayerFixture;
using D = RayRode::DirNextEnmu;

namespace {
void Ready(PlayerFixture& f) { f.Step(2); }
std::vector<RayRode::DirStruct> Route(std::initializer_list<RayRode::DirStruct> s) { return s; }
}  // namespace

TEST(PlayerMove, WalksTwoCellsAtFiveUnitsPerSecondThenDrillsDownWithoutMoving) {
  PlayerFixture f;
  f.Build({"...@...", "RYRYRYR"}, 5);
  Ready(f);
  PlayerMove::isHitCube_Move = true;
  f.player->SetTarget(Route({{{-2, 5.5f}, D::dirLeft}, {{-2, 4.5f}, D::dirDown}}));
  ASSERT_EQ(f.player->targetList.size(), 2u);
  EXPECT_EQ(f.player->targetList.back().targetPos, glm::vec2(-2, 5.5f)) << "the drill step is moved onto the cell above";
  EXPECT_EQ(f.player->targetList.back().dirNext, D::dirDown);
  EXPECT_EQ(f.control->transShow->localEulerAngles().y, CharactorControl::kFaceLeft);
  f.Seconds(0.2);
  EXPECT_NEAR(f.PlayerPos().x, -1.f, 0.1f) << "5 units per second";
  EXPECT_FALSE(RayRode::over_X);
  for (int i = 0; i < 30 && f.hub->Count("SetScoreNum") == 0; ++i) f.Step();
  EXPECT_EQ(f.hub->Of("SetScoreNum").size(), 1u) << "drilled at the route's end";
  // Drilled from the cell above (the character then drops into the hole at once).
  EXPECT_EQ(f.PlayerPos().x, -2.f);
  EXPECT_NEAR(f.PlayerPos().y, 5.f, 0.1f);
  EXPECT_FALSE(PlayerMove::isHitCube_Move);
  EXPECT_TRUE(RayRode::over_X);
  f.Step(30);
  EXPECT_EQ(f.At(-2, 4), nullptr);
}

TEST(PlayerMove, AClimbsFirstStepInTheOwnCellIsDropped) {
  PlayerFixture f;
  f.Build({"...@...", "RRRRRRR"}, 5);
  Ready(f);
  RayRode::over_X = false;  // keep the route from being carried out
  f.player->stateMy = CubeState::down_My;
  f.player->SetTarget(Route({{{0, 5.5f}, D::dirLeft}, {{0, 6.5f}, D::dirUp}, {{-1, 6.5f}, D::dirLeft}}));
  ASSERT_EQ(f.player->targetList.size(), 2u);
  EXPECT_EQ(f.player->targetList.front().dirNext, D::dirUp);
}

TEST(PlayerMove, WalkEndsAtTheOuterColumn) {
  PlayerFixture f;
  f.Build({"...@...", "RRRRRRR"}, 5);
  Ready(f);
  f.player->SetTarget(Route({{{5, 5.5f}, D::dirRight}}));
  f.Seconds(1.5);
  EXPECT_EQ(f.PlayerPos().x, 3.f);
  EXPECT_EQ(f.player->stateMy, CubeState::static_My);
}

TEST(PlayerMove, ANewTapStopsTheWalkOnTheCellBeingEntered) {
  PlayerFixture f;
  f.Build({"...@...", "RRRRRRR"}, 5);
  Ready(f);
  f.player->SetTarget(Route({{{-3, 5.5f}, D::dirLeft}}));
  f.Step(3);
  f.rode->targetVe2 = {3, 5.5f};
  f.rode->nowIsAir = false;
  f.rode->StartRodeJudge(false);
  f.Seconds(0.25);
  // The walk ended on x = -1; the new search then ran from there and turns right.
  EXPECT_GT(f.PlayerPos().x, -1.f);
  EXPECT_EQ(f.player->targetList.size(), 1u);
  EXPECT_EQ(f.player->targetList.front().targetPos, glm::vec2(3, 5.5f));
  f.Seconds(1.5);
  EXPECT_EQ(f.PlayerPos().x, 3.f);
}

TEST(PlayerMove, FallsCellByCellCollectingASkillCubeAndLandsOnACubeAtRest) {
  PlayerFixture f;
  f.Build({"...@...", "...R...", ".......", "...H...", "GGGGGGG"}, 5);
  Ready(f);
  EXPECT_EQ(f.PlayerPos().y, 5.f);
  f.move->Ray_Cube_My({0, -1, 0});  // drills the red cube under the character
  f.Seconds(1.5);
  EXPECT_EQ(f.PlayerPos(), glm::vec3(0.f, 2.f, PlayerMove::kRestZ));
  EXPECT_EQ(f.hub->Of("GetAIR_Or_Life").size(), 1u) << "the hammer cube on the way was collected";
  EXPECT_EQ(f.player->stateMy, CubeState::static_My);
  EXPECT_TRUE(RayRode::over_Y);
}

TEST(PlayerMove, AShakingOrFallingFloorIsFollowedAfter1_2Seconds) {
  // A falling floor committed to its next cell (downJudge) is falling too: the
  // character walking onto it must not stand there on nothing once it goes.
  for (CubeState floor : {CubeState::Rockdown, CubeState::down_My, CubeState::downJudge}) {
    SCOPED_TRACE(floor == CubeState::Rockdown ? "shaking" : floor == CubeState::down_My ? "falling" : "committed");
    PlayerFixture f;
    f.Build({"...@...", "...R...", "GGGGGGG"}, 5);
    Ready(f);
    f.At(0, 4)->stateMy = floor;
    f.player->DownMovePlayer();
    EXPECT_FALSE(RayRode::over_Y);
    f.Seconds(1.15);
    EXPECT_EQ(f.PlayerPos().y, 5.f);
    f.Seconds(0.1);
    EXPECT_LT(f.PlayerPos().y, 5.f);
  }
}

TEST(PlayerMove, StunLastsTwoSecondsAndDropsTheRouteAtTheNextStep) {
  PlayerFixture f;
  f.Build({"...@...", "RYRYRYR"}, 5);
  Ready(f);
  PlayerMove::isHitCube_Move = true;
  f.player->SetTarget(Route({{{-2, 5.5f}, D::dirLeft}, {{-2, 4.5f}, D::dirDown}}));
  f.Step(3);
  f.player->SetGameSwoonFalse();
  f.Seconds(1.0);
  EXPECT_EQ(f.PlayerPos().x, -2.f) << "the walk goes on to the end of its step";
  EXPECT_EQ(f.hub->Count("SetScoreNum"), 0) << "the route is dropped before its drill";
  EXPECT_EQ(f.player->stateMy, CubeState::static_My);
  EXPECT_EQ(f.control->stateNum, CharactorControl::kIdle);
  EXPECT_TRUE(f.player->isSwoon);
  f.Seconds(0.9);
  EXPECT_TRUE(f.player->isSwoon);
  f.Seconds(0.15);
  EXPECT_FALSE(f.player->isSwoon);
}

TEST(PlayerMove, FirstDeathOffersARevivalTheSecondLosesTheLevel) {
  if (!eng::World::HasScene("LoseDragon")) eng::World::RegisterScene("LoseDragon", [](eng::World&) {});
  PlayerFixture f;
  f.Build({"...@...", "RRRRRRR"}, 5);
  Ready(f);
  eng::Debug::Take();
  f.player->CharactorDie();
  EXPECT_TRUE(f.replay->activeSelf()) << "the revival window";
  EXPECT_TRUE(f.player->isRedie);
  EXPECT_FALSE(f.hub->gameStateOpen);
  EXPECT_EQ(f.control->stateNum, CharactorControl::kDead);
  auto log = eng::Debug::Take();
  EXPECT_NE(std::find(log.begin(), log.end(), "死亡"), log.end());
  f.Seconds(3.0);
  EXPECT_NE(f.world.sceneName(), "LoseDragon");

  f.player->CharactorDie();
  f.Seconds(1.9);
  EXPECT_NE(f.world.sceneName(), "LoseDragon");
  f.Seconds(0.2);
  EXPECT_EQ(f.world.sceneName(), "LoseDragon");
}

TEST(PlayerMove, RevivalRoundsThePositionAndClearsFiveColumnsByNineRows) {
  PlayerFixture f;
  for (int i = 0; i < 11; ++i) {  // stone rows 14 down to 4
    const int y = 14 - i;
    for (int x = -3; x <= 3; ++x) f.Place('S', x, y);
  }
  f.PlacePlayer(2.6f, 5.f);
  f.player->stateMy = CubeState::down_My;  // died in the middle of a walk
  f.Step();
  f.player->CharactorDie();
  f.player->VideoRePlay();  // no advert: revived at once, with the notice
  EXPECT_TRUE(f.notice->activeSelf());
  EXPECT_EQ(f.PlayerPos(), glm::vec3(3.f, 5.f, 0.f));
  EXPECT_FALSE(f.replay->activeSelf());
  EXPECT_TRUE(f.mask->activeSelf()) << "the start mask is shown again";
  EXPECT_TRUE(RayRode::over_X && RayRode::over_Y && RayRode::over_Jump);
  f.Step();
  for (int y = 4; y <= 14; ++y)
    for (int x = -3; x <= 3; ++x) {
      const bool cleared = x >= 1 && y >= 5 && y <= 13;
      EXPECT_EQ(f.At(x, y) == nullptr, cleared) << "cell " << x << "," << y;
    }
}

TEST(PlayerMove, ADeathWhileStunnedDoesNotLeaveTheRevivedCharacterStunned) {
  PlayerFixture f;
  f.Build({"...@...", "RYRYRYR"}, 5);
  Ready(f);
  f.player->SetGameSwoonFalse();
  f.Step();
  f.player->CharactorDie();  // stops the stun's own wait
  f.Seconds(3.0);
  f.player->PlayerRes();
  EXPECT_FALSE(f.player->isSwoon);
  f.hub->gameStateOpen = true;  // the start mask was tapped
  f.Step(2);
  f.TapCell(-1, 4);
  EXPECT_TRUE(f.rode->reMoveBool) << "the revived character takes taps";
}

// A drill of the floor while the character is settling onto it starts a new
// fall; the two must not run at once (twice the speed, two landings, a route
// step read twice).
TEST(PlayerMove, AFallStartedWhileLandingReplacesTheLandingFall) {
  PlayerFixture f;
  f.Build({"...@...", "...R...", ".......", "...G...", "...B...", "YYYYYYY"}, 5);
  Ready(f);
  f.move->Ray_Cube_My({0, -1, 0});
  // Wait until the landing on the green cube is decided but not yet made.
  for (int i = 0; i < 120 && !(f.player->stateMy == CubeState::static_My && f.PlayerPos().y > 3.05f); ++i) f.Step();
  ASSERT_GT(f.PlayerPos().y, 3.05f);
  f.Step();  // the drill's one-frame attack lock is over
  f.control->AtkDownNotDown();
  EXPECT_EQ(f.hub->Count("SetScoreNum"), 2) << "the green cube was drilled after the red one";
  float last = f.PlayerPos().y, fastest = 0.f;
  for (int i = 0; i < 90; ++i) {
    f.Step();
    fastest = std::max(fastest, last - f.PlayerPos().y);
    last = f.PlayerPos().y;
  }
  EXPECT_LE(fastest, PlayerMove::kMoveSpeed / 60.f + 1e-4f) << "one fall at a time";
  EXPECT_EQ(f.PlayerPos(), glm::vec3(0.f, 2.f, PlayerMove::kRestZ));
  EXPECT_TRUE(RayRode::over_Y);
}

// Nothing of the old route or a pending search carries on after a death: the
// dead character stays where it fell, and the revived one waits for a tap.
TEST(PlayerMove, ADeathDropsTheRouteAndThePendingSearch) {
  PlayerFixture f;
  f.Build({"...@...", "RYRYRYR"}, 5);
  Ready(f);
  f.player->SetTarget(Route({{{-3, 5.5f}, D::dirLeft}}));
  f.Step(3);
  f.rode->targetVe2 = {3, 5.5f};  // a tap while walking: the search waits for rest
  f.rode->StartRodeJudge(false);
  f.Step();
  f.player->CharactorDie();
  const glm::vec3 fell = f.PlayerPos();
  f.Seconds(1.0);
  EXPECT_EQ(f.PlayerPos(), fell);
  EXPECT_FALSE(f.rode->reMoveBool);
  f.player->PlayerRes();
  const glm::vec3 revived = f.PlayerPos();
  f.Seconds(1.0);
  EXPECT_EQ(f.PlayerPos().x, revived.x) << "no walk before the start mask is tapped";
  EXPECT_TRUE(f.player->targetList.empty());
}

// The hub's report of a falling cube reaching the character stuns it; a second
// hit while it is stunned does not make the stun last longer.
TEST(PlayerMove, AFallingCubesHitThroughTheHubStunsOnce) {
  PlayerFixture f;
  f.Build({"...@...", "RYRYRYR"}, 5);
  Ready(f);
  f.hub->MainParameter::SetCubeHitPlayer();
  EXPECT_TRUE(f.player->isSwoon);
  f.Seconds(1.5);
  f.hub->MainParameter::SetCubeHitPlayer();
  f.Seconds(0.55);
  EXPECT_FALSE(f.player->isSwoon) << "two seconds from the first hit";
}

// A scene that does not exist (yet) is named in the log when the wait is over,
// and the game goes on in the scene it is in; with the fading transition on the
// effects' object as in the game scene, and without one.
TEST(PlayerMove, ASceneChangeToAMissingSceneIsReportedAndNothingElseHappens) {
  for (bool withFade : {true, false}) {
    SCOPED_TRACE(withFade ? "through the transition" : "without a transition");
    PlayerFixture f;
    f.Build({"...@...", "RRRRRRR"}, 5);
    Ready(f);
    auto& effects = EffectTool::effectInstance->gameObject();
    if (withFade && !effects.GetComponent<eng::SceneFade>()) effects.AddComponent<eng::SceneFade>();
    if (!withFade)
      if (auto* fade = effects.GetComponent<eng::SceneFade>()) f.world.Destroy(fade);
    f.Step();  // a removal takes effect at the end of the frame
    const std::string before = f.world.sceneName();
    eng::Debug::Take();
    f.player->ChangeSenceMy("NoSuchScene", 1);
    f.Seconds(0.9);
    EXPECT_TRUE(eng::Debug::Take().empty()) << "nothing before the wait is over";
    f.Seconds(0.2);
    auto log = eng::Debug::Take();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& m) { return m.find("'NoSuchScene'") != std::string::npos; }),
              1);
    f.Seconds(1.0);
    EXPECT_EQ(f.world.sceneName(), before);
    EXPECT_FALSE(eng::SceneFade::IsFading(f.world));
    EXPECT_NE(f.At(0, 4), nullptr);
  }
}

// A floor that falls away is followed: after the 1.2 s wait the character
// comes down behind the falling cube and lands on it.
TEST(PlayerMove, FollowsAFallingFloorDownAndLandsOnIt) {
  PlayerFixture f;
  f.Build({"...@...", "...R...", "...BB..", "....G..", ".......", ".......", "YYYYYYY"}, 7);
  Ready(f);
  CubeBase* floor = f.At(0, 6);
  ASSERT_NE(floor, nullptr);
  f.connect().DrillStart(f.At(1, 4));  // the blue pair loses its support, the red cube rides on it
  float closest = 10.f;
  for (int i = 0; i < 60 * 6; ++i) {
    f.Step();
    closest = std::min(closest, f.PlayerPos().y - floor->transform().position().y);
  }
  EXPECT_EQ(floor->transform().position().y, 3.f);
  EXPECT_EQ(f.PlayerPos(), glm::vec3(0.f, 4.f, PlayerMove::kRestZ));
  EXPECT_EQ(f.player->stateMy, CubeState::static_My);
  // It goes a cell at a time while the cube moves at its own pace, so it may
  // touch the cube's top for a frame, but never sinks into it.
  EXPECT_GE(closest, 0.9f) << "the character sank into its floor";
}

// Once a route is done, none of its steps is left to go (the steps from
// nowCount_Move on), whether it ends with a move or with a drill made on
// arrival, and whatever the drill then does to the character.
TEST(PlayerMove, AFinishedRouteHasNoStepLeftToGo) {
  struct Case {
    const char* name;
    std::initializer_list<std::string> rows;
    int top;
    glm::ivec2 tap;  // the tapped cell
    glm::vec2 end;   // where the character stands at the end
    int stoneHits;   // hits left on the stone under it then (0: no stone)
  };
  const Case cases[] = {
      {"a walk to an empty cell", {"...@...", "RRRRRRR"}, 5, {-2, 5}, {-2, 5}, 0},
      // The drilled cube's cell is where the character ends.
      {"a walk, then a drill down that drops the character", {"...@...", "RYRYRYR", "SSSSSSS"}, 5, {-2, 4}, {-2, 4},
       3},
      {"a drop, then a drill down on a stone", {".@.....", ".r.....", "S......", "rrrrrrr"}, 2, {-3, 0}, {-3, 1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    f.Build(c.rows, c.top);
    Ready(f);
    f.TapCell(c.tap.x, c.tap.y);
    f.Seconds(3.0);
    ASSERT_FALSE(f.player->targetList.empty()) << "a route was followed";
    EXPECT_EQ(glm::vec2(f.PlayerPos()), c.end);
    EXPECT_EQ(f.player->stateMy, CubeState::static_My);
    if (c.stoneHits > 0) {
      CubeBase* below = f.At(int(c.end.x), int(c.end.y) - 1);
      ASSERT_NE(below, nullptr);
      EXPECT_EQ(below->stoneHitNum, c.stoneHits);
    }
    const auto& route = f.player->targetList;
    EXPECT_GE(f.player->nowCount_Move, int(route.size()))
        << "left to go: " << playertest::RouteText({route.begin() + std::max(f.player->nowCount_Move, 0), route.end()});
  }
}
