// Support after a removal, shaking, falling, settling and chain clears.
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "BoardFixture.hpp"
#include "core/GameLayer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/time/Random.hpp"

using namespace boardtest;

namespace {
// Frames until pred holds (at most limit); -1 when it never does.
template <class P>
int FramesUntil(BoardFixture& f, P pred, int limit = 600) {
  for (int i = 1; i <= limit; ++i) {
    f.Step();
    if (pred()) return i;
  }
  return -1;
}

void StartFall(CubeBase* c) { c->StartCoroutine(CubeBase::kMoveRoutine, c->CubeMoveFunc()); }
}  // namespace

TEST(Fall, SupportAfterARemoval) {
  struct Case {
    const char* name;
    std::vector<std::string> pic;  // rows y = 3 .. 0
    int x, y;                      // the drilled cell
    std::vector<std::pair<int, int>> watched;
    bool falls;
    std::pair<int, int> shaking{99, 99};  // a cube already shaking before the drill
  };
  const std::vector<Case> cases = {
      {"held by a resting cube of another kind", {".......", ".RR....", ".YB....", "SSSSSSS"}, -2, 1,
       {{-2, 2}, {-1, 2}}, false},
      {"not held by a cube that is not at rest", {".......", ".RR....", ".YB....", "SSSSSSS"}, -2, 1,
       {{-2, 2}, {-1, 2}}, true, {-1, 1}},
      {"a group resting only on a falling group falls", {"..B....", "..R....", "..Y....", "SSSSSSS"}, -1, 1,
       {{-1, 3}, {-1, 2}}, true},
      {"both stay when the lower group is held elsewhere", {"..B....", "..RR...", "..YS...", "SSSSSSS"}, -1, 1,
       {{-1, 3}, {-1, 2}, {0, 2}}, false},
      {"held through a group found after it, in a later pass", {".RR....", ".RBB...", ".YYS...", "SSSSSSS"}, -2, 1,
       {{-2, 3}, {-2, 2}, {-1, 3}, {-1, 2}, {0, 2}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardFixture f;
    f.PlacePlayer(3.f, 5.f);
    f.Build({c.pic[0], c.pic[1], c.pic[2], c.pic[3]}, 3);
    if (CubeBase* s = f.At(c.shaking.first, c.shaking.second)) s->StartCubeMove(1.f);
    f.connect().DrillStart(f.At(c.x, c.y));
    const CubeState want = c.falls ? CubeState::Rockdown : CubeState::static_My;
    for (auto [x, y] : c.watched) {
      ASSERT_NE(f.At(x, y), nullptr) << x << "," << y;
      EXPECT_EQ(f.At(x, y)->stateMy, want) << x << "," << y;
    }
    // No cube is left under judgement.
    for (CubeBase* cube : f.ActiveCubes()) EXPECT_NE(cube->stateMy, CubeState::judge_My);
  }
}

TEST(Fall, OwnKindOutsideTheSearchWindowHoldsNothing) {
  // The red group's only contact below is a red cube 12 under the character:
  // outside the search it is not part of the group, and being red it holds nothing.
  for (float playerY : {20.f, 10.f}) {
    BoardFixture f;
    f.PlacePlayer(3.f, playerY);
    f.Build({".RR....", ".YR....", ".SR....", ".SS...."}, 10);
    f.connect().DrillStart(f.At(-2, 9));
    const bool outside = playerY == 20.f;
    EXPECT_EQ(f.At(-1, 9)->stateMy, outside ? CubeState::Rockdown : CubeState::static_My) << playerY;
    EXPECT_EQ(f.At(-2, 10)->stateMy, outside ? CubeState::Rockdown : CubeState::static_My) << playerY;
  }
}

TEST(Fall, ACubeLandingFarAboveTheCharacterStillComesToRest) {
  // The character has dug on: the group search around it does not reach the
  // landing cube, which lands alone.
  for (float playerY : {-20.f, 2.f}) {
    BoardFixture f;
    f.PlacePlayer(3.f, playerY);
    f.Build({"...R...", ".......", ".......", "SSSSSSS"}, 3);
    CubeBase* red = f.At(0, 3);
    red->StartCoroutine(CubeBase::kMoveRoutine, red->CubeMoveFunc());
    ASSERT_TRUE(f.Settle()) << playerY;
    EXPECT_EQ(red->pos(), glm::vec3(0.f, 1.f, 0.f)) << playerY;
    EXPECT_EQ(red->stateMy, CubeState::static_My) << playerY;
  }
}

TEST(Fall, ACubeSentBackToItsCellDecidesItAfresh) {
  // A red follows a falling blue and has committed to the blue's cell when the
  // blue is stopped (held by a neighbour that lands): the red goes back to its
  // own cell and lands there on the blue instead of staying committed.
  BoardFixture f;
  f.PlacePlayer(-3.f, 9.f);
  f.Build({"...R...", "...B...", ".......", ".......", "SSSSSSS"}, 4);
  CubeBase* red = f.At(0, 4);
  CubeBase* blue = f.At(0, 3);
  blue->StartCoroutine(CubeBase::kMoveRoutine, blue->CubeMoveFunc());
  red->StartCoroutine(CubeBase::kMoveRoutine, red->CubeMoveFunc());
  ASSERT_GT(FramesUntil(f, [&] {
              return red->stateMy == CubeState::downJudge && std::fabs(red->pos().y - red->targetYpos) > 0.8f;
            }, 60), 0);
  blue->SetStateMy(CubeState::static_My);
  ASSERT_TRUE(f.Settle());
  EXPECT_FLOAT_EQ(red->pos().y, blue->pos().y + 1.f);
  EXPECT_EQ(red->stateMy, CubeState::static_My);
}

TEST(Fall, ACubeFollowingOneHeldNearItsNextRowRestsOnItThere) {
  // A red follows a falling blue a frame behind. The blue is held by its
  // group close enough to the row it is moving to that it goes on into that
  // row: the red goes on too and rests on it, rather than go back up a row
  // (and stop there on the blue still on its way, left hanging).
  BoardFixture f;
  f.PlacePlayer(-3.f, 9.f);
  f.Build({"...R...", "...B...", ".......", ".......", "SSSSSSS"}, 4);
  CubeBase* red = f.At(0, 4);
  CubeBase* blue = f.At(0, 3);
  StartFall(blue);
  f.Step();
  StartFall(red);
  ASSERT_GT(FramesUntil(f, [&] {
              const float rb = std::fabs(red->pos().y - red->targetYpos);
              const float bb = std::fabs(blue->pos().y - blue->targetYpos);
              return red->stateMy == CubeState::downJudge && rb > 0.7f && bb <= 0.7f && bb > 0.4f;
            }, 120), 0) << "the board took the path this case is about";
  blue->SetStateMy(CubeState::static_My);  // its group is held meanwhile
  // It goes straight on down, never sent back up (beyond the last frame's
  // step into its row) nor made to wait.
  float lowest = red->pos().y;
  int frames = 0;
  for (; frames < 120 && red->IsCoroutineRunning(CubeBase::kMoveRoutine); ++frames) {
    f.Step();
    EXPECT_LE(red->pos().y, lowest + 0.07f) << "frame " << frames;
    lowest = std::min(lowest, red->pos().y);
  }
  EXPECT_LE(frames, 15) << "it lands in the row above the blue's as soon as it gets there";
  ASSERT_TRUE(f.Settle());
  EXPECT_FLOAT_EQ(red->pos().y, blue->pos().y + 1.f);
  EXPECT_EQ(red->stateMy, CubeState::static_My);
}

TEST(Fall, ACubeStartingAboveAFallingOneStopsAboveWhereThatOneStops) {
  // Both start part-way down a cell (after a shake in mid-fall): the blue is
  // about to land on the floor, the red starts right above it and must not
  // aim for the blue's cell.
  BoardFixture f;
  f.PlacePlayer(-3.f, 9.f);
  f.Build({"...R...", "...B...", "SSSSSSS"}, 2);
  CubeBase* red = f.At(0, 2);
  CubeBase* blue = f.At(0, 1);
  blue->transform().SetPosition({0.f, 1.333f, 0.f});
  red->transform().SetPosition({0.f, 2.333f, 0.f});
  blue->StartCoroutine(CubeBase::kMoveRoutine, blue->CubeMoveFunc());
  red->StartCoroutine(CubeBase::kMoveRoutine, red->CubeMoveFunc());
  ASSERT_TRUE(f.Settle());
  EXPECT_EQ(blue->pos(), glm::vec3(0.f, 1.f, 0.f));
  EXPECT_EQ(red->pos(), glm::vec3(0.f, 2.f, 0.f));
}

TEST(Fall, ACubeHeldWhileItShookPartWayDownRestsInItsRow) {
  BoardFixture f;
  f.PlacePlayer(-3.f, 9.f);
  CubeBase* red = f.Build({"...R...", ".......", "SSSSSSS"}, 2)[0];
  red->transform().SetPosition({0.f, 1.3f, 0.f});
  red->targetYpos = 1.f;  // the row it was moving to when it began to shake
  red->StartCubeMove(0.5f);
  f.Step(5);
  red->SetStateMy(CubeState::static_My);  // its group is held meanwhile
  f.Seconds(1.0);
  EXPECT_EQ(red->pos(), glm::vec3(0.f, 1.f, 0.f));
  EXPECT_EQ(red->stateMy, CubeState::static_My);
}

TEST(Fall, APairHeldWhileItShookRestsSideBySide) {
  // Two reds of one group shake just under row 2: the left one had already
  // committed to row 1, the right one waits in row 2 on a stone. Held while
  // they shake, both rest in row 2; the left one must not drop a row and
  // leave the group split corner to corner.
  BoardFixture f;
  f.PlacePlayer(-3.f, 9.f);
  f.Build({"...RR..", "....S..", "SSSSSSS"}, 2);
  CubeBase* left = f.At(0, 2);
  CubeBase* right = f.At(1, 2);
  left->transform().SetPosition({0.f, 1.9f, 0.f});
  left->targetYpos = 1.f;
  right->transform().SetPosition({1.f, 1.93f, 0.f});
  right->targetYpos = 2.f;
  left->StartCubeMove(0.5f);
  right->StartCubeMove(0.5f);
  f.Step(5);
  left->SetStateMy(CubeState::static_My);
  right->SetStateMy(CubeState::static_My);
  ASSERT_TRUE(f.Settle());
  EXPECT_EQ(left->pos(), glm::vec3(0.f, 2.f, 0.f));
  EXPECT_EQ(right->pos(), glm::vec3(1.f, 2.f, 0.f));
}

TEST(Fall, ShakeOneSecondThenFourUnitsASecond) {
  BoardFixture f;
  f.PlacePlayer(3.f, 6.f);
  f.Build({"..R....", "..Y....", ".......", ".......", "SSSSSSS"}, 4);
  CubeBase* red = f.At(-1, 4);
  f.connect().DrillStart(f.At(-1, 3));
  ASSERT_EQ(red->stateMy, CubeState::Rockdown);
  // The shake stays within its strength of the cell and ends where it began.
  float maxDx = 0, maxDy = 0;
  const int shake = FramesUntil(f, [&] {
    maxDx = std::max(maxDx, std::fabs(red->pos().x + 1.f));
    maxDy = std::max(maxDy, std::fabs(red->pos().y - 4.f));
    return red->stateMy != CubeState::Rockdown;
  });
  EXPECT_NEAR(shake, 60, 1) << "one second of shaking";
  EXPECT_GT(maxDy, 0.f);
  EXPECT_LE(maxDx, 0.031f);
  EXPECT_LE(maxDy, 0.051f);
  EXPECT_FLOAT_EQ(red->pos().x, -1.f);
  // Falls at 4 units per second, through the empty cells, onto the stone.
  float y0 = red->pos().y;
  f.Step();
  EXPECT_NEAR(y0 - red->pos().y, 4.f / 60.f, 1e-4f);
  const int fall = 1 + FramesUntil(f, [&] { return !red->IsCoroutineRunning(CubeBase::kMoveRoutine); });
  // Three cells at 4 units a second, then the landing frame.
  EXPECT_GE(fall, 46);
  EXPECT_LE(fall, 47);
  EXPECT_EQ(red->pos(), glm::vec3(-1.f, 1.f, 0.f));
  EXPECT_EQ(red->stateMy, CubeState::static_My);
}

TEST(Fall, OneCellFallLandsAQuarterSecondAndAFrameAfterTheShake) {
  BoardFixture f;
  f.PlacePlayer(3.f, 6.f);
  f.Build({"..R....", "..Y....", "SSSSSSS"}, 2);
  CubeBase* red = f.At(-1, 2);
  f.connect().DrillStart(f.At(-1, 1));
  FramesUntil(f, [&] { return red->stateMy != CubeState::Rockdown; });
  const int land = FramesUntil(f, [&] { return !red->IsCoroutineRunning(CubeBase::kMoveRoutine); });
  EXPECT_GE(land, 16);
  EXPECT_LE(land, 17);
  EXPECT_EQ(red->pos(), glm::vec3(-1.f, 1.f, 0.f));
}

TEST(Fall, StartOfAFallRoundsHalvesToEven) {
  struct Case {
    float y, target;
  };
  for (Case c : {Case{2.5f, 1.f}, Case{-3.5f, -5.f}, Case{3.5f, 3.f}, Case{1.4f, 0.f}, Case{0.6f, 0.f}}) {
    BoardFixture f;
    CubeBase* cube = f.Build({"R......"}, 0)[0];
    cube->transform().SetPosition({-3.f, c.y, 0.f});
    cube->StartCoroutine(CubeBase::kMoveRoutine, cube->CubeMoveFunc());
    EXPECT_EQ(cube->targetYpos, c.target) << c.y;
    EXPECT_EQ(cube->stateMy, CubeState::down_My);
  }
}

TEST(Fall, AFallingCubeSticksToARestingNeighbourOfItsKind) {
  BoardFixture f;
  f.PlacePlayer(3.f, 6.f);
  f.Build({"..R....", "..YR...", "...S...", ".......", "SSSSSSS"}, 4);
  CubeBase* falling = f.At(-1, 4);
  CubeBase* resting = f.At(0, 3);
  f.connect().DrillStart(f.At(-1, 3));
  ASSERT_TRUE(f.Settle());
  // It stopped in the cell beside its own kind instead of falling to the floor.
  EXPECT_EQ(falling->pos(), glm::vec3(-1.f, 3.f, 0.f));
  EXPECT_EQ(falling->stateMy, CubeState::static_My);
  EXPECT_EQ(resting->stateMy, CubeState::static_My);
  EXPECT_EQ(falling->downListBase.size(), 2u);
}

TEST(Fall, LandingOnAShakingCubeShakesForEightTenthsThenFallsOn) {
  BoardFixture f;
  f.PlacePlayer(3.f, 8.f);
  f.Build({"..R....", "..Y....", ".......", "..B....", "..G....", "SSSSSSS"}, 5);
  CubeBase* red = f.At(-1, 5);
  CubeBase* blue = f.At(-1, 2);
  f.connect().DrillStart(f.At(-1, 4));  // the red cube shakes, then falls
  ASSERT_GT(FramesUntil(f, [&] { return red->stateMy != CubeState::Rockdown; }), 0);
  f.connect().DrillStart(f.At(-1, 1));  // the blue cube shakes under it
  ASSERT_EQ(blue->stateMy, CubeState::Rockdown);
  const int reach = FramesUntil(f, [&] { return red->stateMy == CubeState::Rockdown; });
  ASSERT_GT(reach, 0);
  EXPECT_EQ(blue->stateMy, CubeState::Rockdown) << "it landed on the shaking cube";
  const int shake = FramesUntil(f, [&] { return red->stateMy != CubeState::Rockdown; });
  EXPECT_NEAR(shake, 48, 1) << "0.8 s";
  ASSERT_TRUE(f.Settle());
  EXPECT_EQ(blue->pos(), glm::vec3(-1.f, 1.f, 0.f));
  EXPECT_EQ(red->pos(), glm::vec3(-1.f, 2.f, 0.f));
}

TEST(Fall, SettledGroupsOfFourClearThemselves) {
  struct Case {
    const char* lowerRow;
    bool clears;
  };
  for (Case c : {Case{".R.....", false}, Case{".RR....", true}}) {
    SCOPED_TRACE(c.lowerRow);
    BoardFixture f;
    f.PlacePlayer(3.f, 6.f);
    f.Build({".RR....", ".YY....", c.lowerRow, "SSSSSSS"}, 3);
    CubeBase* a = f.At(-2, 3);
    CubeBase* b = f.At(-1, 3);
    f.connect().DrillStart(f.At(-2, 2));
    f.hub->calls.clear();
    FramesUntil(f, [&] { return a->stateMy != CubeState::Rockdown; });
    // The frame they reach the lower row the group is recorded.
    const int formed = FramesUntil(f, [&] { return a->stateMy != CubeState::down_My && a->stateMy != CubeState::downJudge; });
    ASSERT_GT(formed, 0);
    if (!c.clears) {
      ASSERT_TRUE(f.Settle());
      EXPECT_EQ(f.Picture(3, 1), (std::vector<std::string>{".......", ".RR....", ".R....."}));
      EXPECT_EQ(f.hub->Count("MainConBom"), 0);
      for (CubeBase* cube : f.ActiveCubes()) EXPECT_EQ(cube->stateMy, CubeState::static_My);
      continue;
    }
    // Four: marked at once, cleared once the recording cube has arrived.
    EXPECT_EQ(a->stateMy, CubeState::destroy_My);
    EXPECT_EQ(b->stateMy, CubeState::destroy_My);
    EXPECT_EQ(f.At(-2, 1)->stateMy, CubeState::destroy_My);
    EXPECT_EQ(f.hub->Count("MainConBom"), 0);
    const int arrive = FramesUntil(f, [&] { return f.hub->Count("MainConBom") > 0; });
    ASSERT_GT(arrive, 0);
    EXPECT_EQ(a->pos().y, 2.f);
    EXPECT_EQ(f.hub->Of("MainConBom")[0].a, 4);
    EXPECT_EQ(f.hub->Count("AddCubeColorNum"), 4);
    EXPECT_EQ(f.Picture(2, 1), (std::vector<std::string>{".RR....", ".RR...."}));
    f.Seconds(0.15);
    EXPECT_EQ(f.Picture(2, 1), (std::vector<std::string>{".RR....", ".RR...."}));
    f.Seconds(0.07);
    EXPECT_EQ(f.Picture(2, 1), (std::vector<std::string>{".......", "......."}));
    EXPECT_EQ(f.hub->Count("MainConBom"), 1) << "a chain clear starts only once";
  }
}

TEST(Fall, AFallingCubeHitsTheCharacterWithinEightTenthsOnlyWithTheRunSwitchOn) {
  struct Case {
    const char* name;
    bool run;
    float playerX;  // the cube falls down the column x = 0 onto the floor
    bool hit;
  };
  const Case cases[] = {
      {"right under it", true, 0.f, true},
      {"just inside the reach", true, 0.75f, true},
      {"just outside the reach", true, 0.85f, false},
      {"waiting for the start tap", false, 0.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardFixture f(FixtureOptions{1, false, c.run});
    f.Build({"...R...", "...Y...", ".......", "SSSSSSS"}, 3);
    f.PlacePlayer(c.playerX, 1.f);
    CubeBase* red = f.At(0, 3);
    f.connect().DrillStart(f.At(0, 2));
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.hub->Count("SetCubeHitPlayer"), c.hit ? 1 : 0);
    if (c.hit) {
      EXPECT_FALSE(red->gameObject().activeSelf()) << "it vanishes on the hit";
      EXPECT_EQ(red->stateMy, CubeState::static_My);
    } else {
      EXPECT_EQ(red->pos(), glm::vec3(0.f, 1.f, 0.f)) << "it passes by to the floor";
    }
  }
}

TEST(Fall, SomethingThatIsNotACubeNeverHoldsAGroup) {
  // The support test looks at whatever is first below, on every layer. A body
  // that is not a cube (the character's, say) standing right under a group
  // holds nothing: the group falls onto it.
  for (bool body : {false, true}) {
    SCOPED_TRACE(body ? "a body under the group" : "a cube of another kind under the group");
    BoardFixture f;
    f.PlacePlayer(3.f, 8.f);
    f.Build({"..RR...", "..Y....", "SSSSSSS"}, 2);
    if (body) {
      eng::GameObject* o = f.world.CreateObject("Body");
      o->layer = GameLayer::Player;
      o->transform().SetPosition({0.f, 1.f, 0.f});
      o->AddComponent<eng::BoxCollider>(glm::vec3(0.8f, 1.f, 0.6f), glm::vec3(0.f, 0.5f, 0.f));
    } else {
      f.Place('B', 0, 1);
    }
    f.connect().DrillStart(f.At(-1, 1));
    const CubeState want = body ? CubeState::Rockdown : CubeState::static_My;
    EXPECT_EQ(f.At(-1, 2)->stateMy, want);
    EXPECT_EQ(f.At(0, 2)->stateMy, want);
  }
}

TEST(Fall, AChainClearLeavesAMemberThePoolHasPlacedElsewhere) {
  // The character runs far ahead: a marked member is recycled and placed in a
  // new cell before the recording cube arrives. It stays where it now is.
  BoardFixture f;
  f.PlacePlayer(3.f, 6.f);
  f.Build({".RR....", ".YY....", ".RR....", "SSSSSSS"}, 3);
  CubeBase* a = f.At(-2, 3);
  CubeBase* lower = f.At(-1, 1);
  f.connect().DrillStart(f.At(-2, 2));
  f.hub->calls.clear();
  FramesUntil(f, [&] { return a->stateMy != CubeState::Rockdown; });
  ASSERT_GT(FramesUntil(f, [&] { return lower->stateMy == CubeState::destroy_My; }), 0);
  ASSERT_EQ(f.hub->Count("MainConBom"), 0);
  lower->gameObject().SetActive(false);
  f.gen().IntCubePoolState();
  CubeBase* placed = nullptr;
  for (int y = 5; y <= 9 && placed != lower; ++y) placed = f.Place('B', 3, y);
  ASSERT_EQ(placed, lower);
  const glm::vec3 at = lower->pos();
  ASSERT_GT(FramesUntil(f, [&] { return f.hub->Count("MainConBom") > 0; }), 0);
  EXPECT_EQ(f.hub->Of("MainConBom")[0].a, 3);
  f.Seconds(0.3);
  EXPECT_EQ(f.Picture(2, 1), (std::vector<std::string>{".......", "......."}));
  EXPECT_TRUE(lower->gameObject().activeSelf());
  EXPECT_EQ(lower->pos(), at);
  EXPECT_EQ(lower->stateMy, CubeState::static_My);
}

TEST(Fall, SkillCubesThatShookWithAShakingGroupOfFourClearThemselves) {
  // Four skill cubes fall onto cubes that are still shaking: they shake with
  // them as one group, which is marked and cleared like any settled group of
  // four rather than left marked for ever.
  BoardFixture f;
  f.PlacePlayer(3.f, 9.f);
  f.Build({"0000...", "YYYY...", "BRBR...", "GGGG...", "SSSSSSS"}, 4);
  for (int x = -3; x <= 0; ++x) f.At(x, 2)->StartCubeMove(3.f);
  f.connect().DrillStart(f.At(-3, 3));
  ASSERT_TRUE(f.Settle(8.0));
  EXPECT_EQ(f.hub->Count("MainConBom"), 1);
  EXPECT_EQ(f.hub->Of("MainConBom")[0].a, 4);
  EXPECT_EQ(f.hub->Count("GetAIR_Or_Life"), 0) << "cleared, not collected";
  for (CubeBase* c : f.ActiveCubes()) EXPECT_NE(c->colorMy, COLOR_TYPE::Air);
}

TEST(Fall, SkillCubesAreCollectedOnLandingAndNeverHit) {
  struct Case {
    const char* name;
    int playerX;
    bool collected;
  };
  for (Case c : {Case{"lands on the character", 0, true}, Case{"lands beside it", 1, false}}) {
    SCOPED_TRACE(c.name);
    BoardFixture f;
    f.Build({"...2...", "...Y...", ".......", "SSSSSSS"}, 3);
    f.PlacePlayer(float(c.playerX), 1.f);
    CubeBase* skill = f.At(0, 3);
    f.connect().DrillStart(f.At(0, 2));
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.hub->Count("SetCubeHitPlayer"), 0);
    EXPECT_EQ(f.hub->Count("GetAIR_Or_Life"), c.collected ? 1 : 0);
    EXPECT_EQ(skill->gameObject().activeSelf(), !c.collected);
    if (c.collected) {
      EXPECT_EQ(f.hub->Of("GetAIR_Or_Life")[0].a, 2);
    }
  }
}

TEST(Fall, RemovingOneCubeJudgesTheRestOfItsOwnGroup) {
  // A stone or a skill cube leaves alone; the member of its group beside it,
  // held only through it, falls.
  for (char k : {'S', 'H'}) {
    SCOPED_TRACE(std::string(1, k));
    BoardFixture f;
    f.PlacePlayer(3.f, 8.f);
    f.Build({std::string(2, k) + ".....", ".B.....", "CCCCCCC"}, 2);
    CubeBase* left = f.At(-3, 2);
    if (k == 'S')
      f.down().DestroyStoneAni(f.At(-2, 2), false);
    else
      f.air().DesAirCube(f.At(-2, 2));
    EXPECT_EQ(left->stateMy, CubeState::Rockdown);
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(left->pos(), glm::vec3(-3.f, 1.f, 0.f));
  }
}

TEST(Fall, RemovingOneCubeJudgesOrLeavesTheCubesAbove) {
  for (bool dieDestroy : {false, true}) {
    BoardFixture f;
    f.PlacePlayer(3.f, 6.f);
    f.Build({"..B....", "..S....", "CCCCCCC"}, 2);
    CubeBase* blue = f.At(-1, 2);
    CubeBase* stone = f.At(-1, 1);
    f.down().DestroyStoneAni(stone, dieDestroy);
    EXPECT_FALSE(stone->gameObject().activeSelf());
    EXPECT_EQ(stone->stateMy, CubeState::destroy_My);
    EXPECT_NE(f.world.Find("EffectStone"), nullptr);
    EXPECT_EQ(blue->stateMy, dieDestroy ? CubeState::static_My : CubeState::Rockdown);
    f.Seconds(2.0);
    EXPECT_EQ(blue->pos().y, dieDestroy ? 2.f : 1.f);
  }
}

namespace {

// At rest, every active cube stands in a cell of its own.
void ExpectOneCubePerCell(const BoardFixture& f) {
  std::set<std::pair<float, float>> cells;
  for (CubeBase* c : f.ActiveCubes())
    EXPECT_TRUE(cells.insert({c->pos().x, c->pos().y}).second) << "two cubes at " << c->pos().x << "," << c->pos().y;
}

// At rest, every group of one kind is held: some member stands directly on a
// cube of another kind that is held itself (or on the floor kind). A group
// left hanging in the air is named with its cells.
void ExpectNoGroupHangs(const BoardFixture& f, COLOR_TYPE floorKind, const std::string& when) {
  std::map<std::pair<int, int>, CubeBase*> cell;
  for (CubeBase* c : f.ActiveCubes()) cell[{int(std::lround(c->pos().x)), int(std::lround(c->pos().y))}] = c;
  // Groups: 4-connected cubes of one kind.
  std::map<CubeBase*, int> groupOf;
  std::vector<std::vector<CubeBase*>> groups;
  for (auto& [xy, c] : cell) {
    if (groupOf.count(c)) continue;
    const int g = int(groups.size());
    groups.emplace_back();
    std::vector<std::pair<int, int>> todo{xy};
    groupOf[c] = g;
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      CubeBase* m = cell[{x, y}];
      groups[size_t(g)].push_back(m);
      for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        auto it = cell.find({x + dx, y + dy});
        if (it == cell.end() || !it->second || groupOf.count(it->second) || it->second->colorMy != m->colorMy) continue;
        groupOf[it->second] = g;
        todo.push_back(it->first);
      }
    }
  }
  std::vector<bool> held(groups.size(), false);
  for (size_t g = 0; g < groups.size(); ++g) held[g] = groups[g].front()->colorMy == floorKind;
  for (bool more = true; more;) {
    more = false;
    for (size_t g = 0; g < groups.size(); ++g) {
      if (held[g]) continue;
      for (CubeBase* m : groups[g]) {
        auto it = cell.find({int(std::lround(m->pos().x)), int(std::lround(m->pos().y)) - 1});
        if (it == cell.end() || !it->second || it->second->colorMy == m->colorMy) continue;
        if (held[size_t(groupOf[it->second])]) {
          held[g] = more = true;
          break;
        }
      }
    }
  }
  for (size_t g = 0; g < groups.size(); ++g) {
    if (held[g]) continue;
    std::string at;
    for (CubeBase* m : groups[g])
      at += " (" + std::to_string(std::lround(m->pos().x)) + "," + std::to_string(std::lround(m->pos().y)) + ")";
    std::string pic;
    for (const std::string& row : f.Picture(12, -1)) pic += "\n  " + row;
    ADD_FAILURE() << when << ": a group of " << BoardFixture::Letter(groups[g].front()) << " hangs in the air at" << at
                  << pic;
  }
}

}  // namespace

TEST(Fall, ACubeWhoseShakeEndsFirstWaitsForTheShakingCubeBelow) {
  BoardFixture f;
  f.PlacePlayer(3.f, 8.f);
  f.Build({"...R...", "...Y...", ".......", "SSSSSSS"}, 2);
  CubeBase* red = f.At(0, 2);
  CubeBase* yellow = f.At(0, 1);
  yellow->StartCubeMove(1.5f);
  red->StartCubeMove(0.5f);
  float closest = 1.f;
  for (int i = 0; i < 300; ++i) {
    f.Step();
    closest = std::min(closest, red->pos().y - yellow->pos().y);
  }
  EXPECT_GT(closest, 0.9f) << "it never enters the cell of the cube below";
  ASSERT_TRUE(f.Settle());
  EXPECT_EQ(yellow->pos(), glm::vec3(0.f, 0.f, 0.f));
  EXPECT_EQ(red->pos(), glm::vec3(0.f, 1.f, 0.f));
  ExpectOneCubePerCell(f);
}

TEST(Fall, ACubeWaitingOnOneThatLeavesTheBoardFallsOn) {
  // The cube below was being cleared when the falling cube reached it; once
  // it has gone the falling cube does not hang in the air.
  BoardFixture f;
  f.PlacePlayer(3.f, 8.f);
  f.Build({"...B...", ".......", "...R...", "SSSSSSS"}, 3);
  CubeBase* blue = f.At(0, 3);
  CubeBase* red = f.At(0, 1);
  blue->transform().SetPosition({0.f, 2.9f, 0.f});  // on its way down
  red->SetStateMy(CubeState::destroy_My);
  StartFall(blue);
  f.Seconds(0.5);
  ASSERT_NEAR(blue->pos().y, 2.f, 0.07f) << "it waits on the cube being cleared";
  ASSERT_EQ(blue->stateMy, CubeState::down_My);
  red->ConectDestroy();
  ASSERT_TRUE(f.Settle());
  EXPECT_EQ(blue->pos(), glm::vec3(0.f, 1.f, 0.f));
  EXPECT_EQ(blue->stateMy, CubeState::static_My);
}

TEST(Fall, ACubeHeldOnItsWayIntoALowerRowHoldsNothingYet) {
  // A red waits in row 3 on the cube below it. A cube held by its group while
  // it is still moving on into row 1 or 2 (the yellow below, or the red
  // beside) is not yet at rest there: the waiting red neither lands on it
  // nor sticks to it, and comes to rest next to it once it is there.
  struct Case {
    const char* name;
    bool beside;  // the held cube is the red beside; else the yellow below
  };
  for (const Case& c : {Case{"the yellow below, starting its fall part-way down a row", false},
                        Case{"a red beside, on its way down a row", true}}) {
    SCOPED_TRACE(c.name);
    BoardFixture f;
    f.PlacePlayer(-3.f, 9.f);
    f.Build({"...R...", ".......", ".......", "....S..", "SSSSSSS"}, 4);
    CubeBase* red = f.At(0, 4);
    CubeBase* yellow = f.Place('Y', 0, 2);
    yellow->transform().SetPosition({0.f, 2.4f, 0.f});
    // Not at rest (it is being cleared, or about to fall): the red waits on it.
    yellow->SetStateMy(c.beside ? CubeState::destroy_My : CubeState::down_My);
    StartFall(red);
    f.Seconds(0.5);
    ASSERT_NEAR(red->pos().y, yellow->pos().y + 1.f, 0.07f) << "it waits on the yellow, a cell above it";
    ASSERT_EQ(red->stateMy, CubeState::down_My);
    CubeBase* held = yellow;
    if (c.beside) {
      held = f.Place('R', 1, 4);
      StartFall(held);  // to row 3, then on to row 2 above the stone
    } else {
      StartFall(yellow);  // from 2.4 it falls to row 1
    }
    ASSERT_GT(FramesUntil(f, [&] {
                const float b = std::fabs(held->pos().y - held->targetYpos);
                return held->targetYpos < 2.5f && b <= 0.7f && b > 0.5f;
              }, 120), 0) << "the board took the path this case is about";
    held->SetStateMy(CubeState::static_My);  // its group is held meanwhile
    if (c.beside) {
      f.Step(3);
      EXPECT_EQ(red->stateMy, CubeState::down_My) << "it did not stick to the red on its way";
      yellow->ConectDestroy();
    }
    ASSERT_TRUE(f.Settle());
    EXPECT_FLOAT_EQ(red->pos().y, held->pos().y + (c.beside ? 0.f : 1.f));
    ExpectNoGroupHangs(f, COLOR_TYPE::Stone, "at rest");
  }
}

TEST(Fall, ALandingCubeDoesNotHoldOneOfItsKindPassingByInAnotherRow) {
  // A red lands on the stone; at that moment the red beside it is still high
  // in its cell (more than 0.7 above the row it is moving to), on its way
  // down. It is not part of the group that settles then, which would send it
  // back up a row and hold it there with nothing under it: it goes on down
  // and comes to rest beside the lander, where it sticks to it.
  BoardFixture f;
  f.PlacePlayer(-3.f, 9.f);
  f.Build({"....R..", ".......", "....S..", ".......", ".......", "SSSSSSS"}, 5);
  CubeBase* lander = f.At(1, 5);
  CubeBase* passer = f.Place('R', 0, 5);
  passer->transform().SetPosition({0.f, 5.45f, 0.f});
  StartFall(lander);
  StartFall(passer);
  float passerAbove = 0.f;  // how high in its cell the passer was as the lander landed
  ASSERT_GT(FramesUntil(f, [&] {
              if (lander->stateMy == CubeState::static_My) return true;
              passerAbove = passer->pos().y - passer->targetYpos - 4.f / 60.f;
              return false;
            }, 60), 0);
  ASSERT_GT(passerAbove, 0.7f) << "the board took the path this case is about";
  ASSERT_TRUE(f.Settle());
  EXPECT_EQ(lander->pos(), glm::vec3(1.f, 4.f, 0.f));
  EXPECT_EQ(passer->pos(), glm::vec3(0.f, 4.f, 0.f));
  ExpectNoGroupHangs(f, COLOR_TYPE::Stone, "at rest");
}

TEST(Fall, NoCubeIsLeftShakingForEverWithoutShaking) {
  struct Case {
    const char* name;
    std::vector<std::string> pic;  // rows y = 4 .. 0
  };
  // a) A falling pair comes onto a shaking cube; the resting red beside the
  //    pair's path is taken into the shaking group although it was at rest,
  //    and the pair then falls on without it.
  // b) A falling red waits in its cell on a cube marked for clearing when a
  //    red beside it starts to shake.
  const std::vector<Case> cases = {
      {"a resting cube swept into a shaking group", {".RR....", "...R...", ".B.S...", "...S...", "SSSSSSS"}},
      {"a waiting cube whose neighbour starts to shake", {"...R...", ".......", "...Y...", "SSSSSSS", "SSSSSSS"}},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.name);
    BoardFixture f;
    f.PlacePlayer(-3.f, 9.f);
    f.Build({c.pic[0], c.pic[1], c.pic[2], c.pic[3], c.pic[4]}, 4);
    CubeBase* swept = nullptr;
    if (k == 0) {
      f.At(-2, 2)->StartCubeMove(1.2f);
      StartFall(f.At(-2, 4));
      StartFall(f.At(-1, 4));
      swept = f.At(0, 3);
      ASSERT_GT(FramesUntil(f, [&] { return swept->stateMy == CubeState::Rockdown; }, 30), 0)
          << "the board took the path this case is about";
    } else {
      CubeBase* marked = f.At(0, 2);
      marked->SetStateMy(CubeState::destroy_My);
      swept = f.At(0, 4);
      StartFall(swept);
      f.Seconds(0.5);
      ASSERT_NEAR(swept->pos().y, 3.f, 0.07f) << "it waits on the marked cube";
      f.Place('R', 1, 3)->StartCubeMove(1.f);
      f.Step(2);
      ASSERT_EQ(swept->stateMy, CubeState::Rockdown) << "the board took the path this case is about";
      f.Seconds(0.5);
      marked->gameObject().SetActive(false);
    }
    ASSERT_TRUE(f.Settle()) << "a cube was left in a shaking state";
    for (CubeBase* cube : f.ActiveCubes()) EXPECT_EQ(cube->stateMy, CubeState::static_My);
    EXPECT_FLOAT_EQ(swept->pos().y, std::round(swept->pos().y));
    ExpectOneCubePerCell(f);
  }
}

TEST(Fall, RandomBoardsAlwaysComeToRestOnePerCellInWholeRows) {
  // Drill after drill (and stone after stone) on full random boards, each time
  // waiting for the board to settle: no cube may be left falling or shaking,
  // share a cell with another, rest between rows or hang in the air.
  const std::string kinds = "RRRYYYBBBGGGSS";
  // Seeds 1 to 30, and later seeds that once left a cube hanging, between
  // rows or waiting for ever. DIGDUEL_BOARD_SEEDS=first-last (or a count
  // from 1) runs a longer search instead.
  std::vector<uint64_t> seeds;
  for (uint64_t s = 1; s <= 30; ++s) seeds.push_back(s);
  for (uint64_t s : {363, 388, 807, 858, 965}) seeds.push_back(s);
  if (const char* env = std::getenv("DIGDUEL_BOARD_SEEDS")) {
    const std::string v = env;
    const size_t dash = v.find('-');
    uint64_t first = 1, last = 0;
    if (dash == std::string::npos) {
      last = std::stoull(v);
    } else {
      first = std::stoull(v.substr(0, dash));
      last = std::stoull(v.substr(dash + 1));
    }
    seeds.clear();
    for (uint64_t s = first; s <= last; ++s) seeds.push_back(s);
  }
  for (uint64_t seed : seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    BoardFixture f(FixtureOptions{seed, false, /*runSwitch=*/false});
    f.PlacePlayer(0.f, 5.f);
    eng::Random pick(seed * 7919u);
    for (int y = 11; y >= 0; --y)
      for (int x = -3; x <= 3; ++x) f.Place(kinds[size_t(pick.Range(0, int(kinds.size())))], x, y);
    // A floor of a kind found nowhere else: never part of a group that falls.
    for (int x = -3; x <= 3; ++x) f.Place('C', x, -1);
    for (int drill = 0; drill < 25; ++drill) {
      std::vector<CubeBase*> open;
      for (CubeBase* c : f.ActiveCubes())
        if (c->colorMy != COLOR_TYPE::clearCube) open.push_back(c);
      if (open.empty()) break;
      CubeBase* c = open[size_t(pick.Range(0, int(open.size())))];
      if (c->colorMy == COLOR_TYPE::Stone)
        f.down().DestroyStoneAni(c, false);
      else
        f.connect().DrillStart(c);
      ASSERT_TRUE(f.Settle(15.0)) << "after drill " << drill;
      for (CubeBase* cube : f.ActiveCubes()) {
        EXPECT_EQ(cube->stateMy, CubeState::static_My) << "drill " << drill;
        EXPECT_FLOAT_EQ(cube->pos().y, std::round(cube->pos().y)) << "drill " << drill;
        EXPECT_FLOAT_EQ(cube->pos().x, std::round(cube->pos().x)) << "drill " << drill;
      }
      ExpectOneCubePerCell(f);
      ExpectNoGroupHangs(f, COLOR_TYPE::clearCube, "drill " + std::to_string(drill));
      if (HasFailure()) return;
    }
  }
}

TEST(Fall, AGroupAlreadyFallingWhenTheCubeUnderItGoesFallsOnWithoutStopping) {
  // The yellow and the green above it shake and fall when the red goes. The
  // blue they are falling onto goes while the yellow is half a cell above
  // it: both are falling already, so they fall on, and neither stops to shake
  // part-way down a cell, where the cube that follows it would sink into it.
  BoardFixture f;
  f.PlacePlayer(-3.f, 9.f);
  f.Build({"...G...", "...Y...", "...R...", "...B...", "SSSSSSS"}, 4);
  CubeBase* green = f.At(0, 4);
  CubeBase* yellow = f.At(0, 3);
  CubeBase* blue = f.At(0, 1);
  f.down().DestroyStoneAni(f.At(0, 2), false);
  ASSERT_GT(FramesUntil(f, [&] { return yellow->pos().y < 2.45f; }), 0);
  f.down().DestroyStoneAni(blue, false);
  for (int i = 0; i < 120; ++i) {
    f.Step();
    EXPECT_FALSE(yellow->IsShaking()) << "frame " << i << " at " << yellow->pos().y;
    EXPECT_FALSE(green->IsShaking()) << "frame " << i << " at " << green->pos().y;
    EXPECT_GE(green->pos().y - yellow->pos().y, 0.9f) << "frame " << i;
  }
  ASSERT_TRUE(f.Settle());
  EXPECT_EQ(yellow->pos(), glm::vec3(0.f, 1.f, 0.f));
  EXPECT_EQ(green->pos(), glm::vec3(0.f, 2.f, 0.f));
}

TEST(Fall, ACubeCommittedToARowThatAShakingCubeTookGoesBackToItsOwn) {
  // The red, falling, has committed to row 1 behind the cube it followed;
  // that cube went back up into row 1 and shakes there (it was stopped far
  // from its row). The red must not go on into row 1: it rests in row 2.
  BoardFixture f;
  f.PlacePlayer(-3.f, 9.f);
  f.Build({"...R...", ".......", ".....G.", "SSSSSSS"}, 3);
  CubeBase* red = f.At(0, 3);
  CubeBase* green = f.At(2, 1);
  red->transform().SetPosition({0.f, 2.9f, 0.f});
  StartFall(red);
  ASSERT_GT(FramesUntil(f, [&] { return red->pos().y < 2.4f; }), 0);
  red->targetYpos = 1.f;
  red->SetStateMy(CubeState::downJudge);
  green->transform().SetPosition({0.f, 1.f, 0.f});
  green->StartCubeMove(0.8f);
  for (int i = 0; i < 90; ++i) {
    f.Step();
    EXPECT_GE(red->pos().y - green->pos().y, 0.9f) << "frame " << i << ": red " << red->pos().y << ", green "
                                                  << green->pos().y;
  }
  ASSERT_TRUE(f.Settle());
  EXPECT_EQ(green->pos(), glm::vec3(0.f, 1.f, 0.f));
  EXPECT_EQ(red->pos(), glm::vec3(0.f, 2.f, 0.f));
}

TEST(Fall, AFallingCubeNeverSinksIntoOneStoppedPartWayDownACellBelow) {
  // The stone shakes 0.565 above row 1, the row it is moving into. The
  // yellow starts its fall from 3.3, too high for its first look down to see
  // the stone; once it sees it, it has come closer than a cell. It waits a
  // cell above the stone, whichever way the stone's shake ends, and rests on
  // it in the next row.
  struct Case {
    const char* name;
    bool held;  // the stone's group holds it while it shakes; else it falls on after
  };
  for (const Case& c : {Case{"held while it shakes", true}, Case{"falling on after its shake", false}}) {
    SCOPED_TRACE(c.name);
    BoardFixture f;
    f.PlacePlayer(-3.f, 9.f);
    f.Build({"...Y...", ".......", "...S...", "GGGGGGG"}, 3);
    CubeBase* yellow = f.At(0, 3);
    CubeBase* stone = f.At(0, 1);
    stone->transform().SetPosition({0.f, 1.565f, 0.f});
    stone->targetYpos = 1.f;
    stone->StartCubeMove(0.8f);
    if (c.held) stone->SetStateMy(CubeState::static_My);
    yellow->transform().SetPosition({0.f, 3.3f, 0.f});
    StartFall(yellow);
    for (int i = 0; i < 90; ++i) {
      f.Step();
      // A frame's fall (1/15 of a cell) is all it may gain on the stone.
      EXPECT_GE(yellow->pos().y - stone->pos().y, 0.93f) << "frame " << i << ": yellow " << yellow->pos().y
                                                         << ", stone " << stone->pos().y;
    }
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(stone->pos(), glm::vec3(0.f, 1.f, 0.f));
    EXPECT_EQ(yellow->pos(), glm::vec3(0.f, 2.f, 0.f));
  }
}
