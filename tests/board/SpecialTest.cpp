// Skill cubes, the falling stone and the rising object.
#include <set>

#include "BoardFixture.hpp"
#include "board/MoveUpCube.hpp"
#include "board/StoneDamage.hpp"

using namespace boardtest;

TEST(Skill, CollectingAndLookingThrough) {
  BoardFixture f;
  f.PlacePlayer(3.f, 6.f);
  // The top row is y = 1: red at x = -3, a skill cube of kind 2 at x = -2 and the hammer at x =
  // -1.
  auto cubes = f.Build({"R2H....", "SSSSSSS"}, 1);
  CubeBase* red = cubes[0];
  CubeBase* skill = cubes[1];
  CubeBase* hammer = cubes[2];
  // A colour cube passes unchanged.
  EXPECT_EQ(f.air().DesAirCube(red), red);
  EXPECT_EQ(f.air().HitAirSetNull(red, true), red);
  // Red comes back although a skill cube stands on its right: the direction matters only when the
  // cube passed in is itself a skill cube.
  EXPECT_EQ(f.air().HitAirNewSetPos({1, 0}, red), red);
  EXPECT_EQ(f.air().DesAirCube(nullptr), nullptr);
  EXPECT_TRUE(f.hub->calls.empty());
  // Looking through a skill cube: the cell beyond, which may be empty.
  EXPECT_EQ(f.air().HitAirNewSetPos({-1, 0}, skill), red);
  // Nothing lies above the top row, so looking up through the skill cube finds no cube.
  EXPECT_EQ(f.air().HitAirNewSetPos({0, 1}, skill), nullptr);
  // Counted as empty without being collected.
  EXPECT_EQ(f.air().HitAirSetNull(skill, false), nullptr);
  // With false the skill cube is only treated as a gap, for a caller that is still looking; it
  // stays on the board and the hub hears nothing.
  EXPECT_TRUE(skill->gameObject().activeSelf());
  EXPECT_TRUE(f.hub->calls.empty());
  // Collected: the hub hears the skill kind; -1 for the hammer.
  EXPECT_EQ(f.air().DesAirCube(skill), nullptr);
  EXPECT_EQ(f.air().HitAirSetNull(hammer, true), nullptr);
  auto fired = f.hub->Of("GetAIR_Or_Life");
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0].a, 2);
  EXPECT_EQ(fired[1].a, -1);
  // The hammer shares the kind Air with the skill cubes, so both make the same sound; only the
  // number sent to the hub tells them apart.
  EXPECT_EQ(f.audio->hits, (std::vector<COLOR_TYPE>{COLOR_TYPE::Air, COLOR_TYPE::Air}));
  EXPECT_FALSE(skill->gameObject().activeSelf());
  EXPECT_FALSE(hammer->gameObject().activeSelf());
  EXPECT_EQ(skill->stateMy, CubeState::destroy_My);
  EXPECT_NE(f.world.Find("EffectSkill"), nullptr);
}

TEST(Skill, CollectingMakesTheCubesOnItFall) {
  BoardFixture f;
  f.PlacePlayer(3.f, 6.f);
  f.Build({"..B....", "..H....", ".......", "SSSSSSS"}, 3);
  CubeBase* blue = f.At(-1, 3);
  f.air().DesAirCube(f.At(-1, 2));
  // The fall is started within the call, before any frame has run.
  EXPECT_EQ(blue->stateMy, CubeState::Rockdown);
  // The fall takes time, so the board must come to rest before the position is read. Blue drops
  // from y = 3 through the collected cube's cell and the empty row, and lands at y = 1 on the
  // stone floor.
  ASSERT_TRUE(f.Settle());
  EXPECT_EQ(blue->pos(), glm::vec3(-1.f, 1.f, 0.f));
}

TEST(Skill, CollectedWhenTheCharacterIsWithinHalfAUnit) {
  for (float dx : {0.f, 0.45f, 0.5f, 1.f}) {
    BoardFixture f;
    CubeBase* skill = f.Build({"...1..."}, 0)[0];
    f.PlacePlayer(dx, 0.f);
    // The limit is strict: 0.45 collects and exactly 0.5 does not.
    const bool near = dx < 0.5f;
    // The call both tests the distance and collects, so one call per cube is enough and the next
    // line sees its effect.
    EXPECT_EQ(f.air().JudgePlayerDistance(skill), near) << dx;
    EXPECT_EQ(skill->gameObject().activeSelf(), !near) << dx;
  }
}

namespace {
// Activates the object last, so that the stone's component begins its life with the start position
// already in place.
eng::GameObject* DropStone(BoardFixture& f, glm::vec3 at) {
  eng::GameObject* o = f.world.CreateObject("Stone");
  o->SetActive(false);
  o->transform().SetPosition(at);
  o->AddComponent<StoneDamage>();
  o->SetActive(true);
  return o;
}
}  // namespace

TEST(FallingStone, WaitsZeroOneOrTwoSecondsThenFallsATenthPerFrame) {
  std::set<int> waits;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    BoardFixture f(FixtureOptions{seed});
    // The character is put far below, so that neither a hit nor the lower end of the fall can cut
    // the measurement short.
    f.PlacePlayer(0.f, -40.f);
    eng::GameObject* s = DropStone(f, {1.f, 10.f, -1.f});
    int frames = 0;
    // The exact comparison is sound because the position is untouched until the first step. The
    // limit of 400 frames is well above the longest wait and keeps a stone that does not start
    // from hanging the test.
    while (s->transform().position().y == 10.f && frames < 400) {
      f.Step();
      ++frames;
    }
    // 0, 1 or 2 seconds (a wait of 0 still takes its frame), one frame, then the first step.
    ASSERT_TRUE(frames == 2 || frames == 61 || frames == 121) << frames;
    // Integer division turns frames into seconds: (2 - 1) / 60 = 0, (61 - 1) / 60 = 1 and (121 -
    // 1) / 60 = 2.
    waits.insert((frames - 1) / 60);
    EXPECT_NEAR(s->transform().position().y, 9.9f, 1e-5f);
    f.Step();
    EXPECT_NEAR(s->transform().position().y, 9.8f, 1e-5f);
  }
  // Twelve seeds have to bring up all three waits between them, so a change in how random numbers
  // are drawn can fail this line alone.
  EXPECT_EQ(waits, (std::set<int>{0, 1, 2}));
}

TEST(FallingStone, HitsTheCharacterUnlessStunned) {
  for (bool stunned : {false, true}) {
    BoardFixture f;
    f.PlacePlayer(0.f, 0.f);
    f.player->isSwoon = stunned;
    eng::Ref<eng::GameObject> s = DropStone(f, {0.f, 6.f, -1.f});
    // Enough for the longest case: up to 2 s of waiting, then 16.5 units from y = 6 to y = -10.5
    // at 0.1 a frame, which is 165 frames or 2.75 s.
    f.Seconds(6.0);
    EXPECT_EQ(f.ui->cubeHits, stunned ? 0 : 1);
    // The stone ends inactive in both cases; where it stopped tells a hit near (0, 0.5) from a
    // fall past the stunned character.
    EXPECT_FALSE(s->activeSelf());
    if (stunned)
      EXPECT_LT(s->transform().position().y, 0.5f - 11.f) << "it falls on past the character";
    else
      EXPECT_LT(glm::distance(glm::vec2(s->transform().position()), glm::vec2(0.f, 0.5f)), 1.f);
  }
}

TEST(MoveUp, RisesOneUnitPerSecond) {
  BoardFixture f;
  eng::GameObject* o = f.world.CreateObject("Rising");
  o->AddComponent<MoveUpCube>();
  f.Seconds(2.0);
  // The tolerance of 0.02 covers one frame's rise, 1/60 or about 0.017, since the first frame may
  // or may not move it.
  EXPECT_NEAR(o->transform().position().y, 2.f, 0.02f);
  o->SetActive(false);
  f.Seconds(1.0);
  // An inactive object stops rising and keeps its height.
  EXPECT_NEAR(o->transform().position().y, 2.f, 0.02f);
}

TEST(Skill, CollectingDoesNotMakeTheCharacterCheckItsFootingButAStoneRemovalDoes) {
  BoardFixture f(FixtureOptions{1, /*livePlayer=*/true});
  // The character starts at (0, 3) on the red cube. The row at y = 1 is empty, so with its footing
  // gone it can fall to y = 1, on top of the stone row.
  f.Build({"...@...", "H..R..S", ".......", "SSSSSSS"}, 3);
  f.Step(5);
  ASSERT_EQ(f.PlayerPos().y, 3.f);
  // Its footing goes without a word to the character.
  f.At(0, 2)->gameObject().SetActive(false);
  f.Seconds(0.5);
  // The character does not notice by itself that the cube under it is gone. The test needs this
  // state, because only then does a later fall show which removal made it look.
  ASSERT_EQ(f.PlayerPos().y, 3.f);
  f.air().DesAirCube(f.At(-3, 2));
  f.Seconds(1.0);
  EXPECT_EQ(f.PlayerPos().y, 3.f) << "collecting a skill cube lets the character be";
  // Stone removal is the route that tells the character to check below itself. The stone is three
  // columns away, so it is the message and not the place that counts.
  f.down().DestroyStoneAni(f.At(3, 2), false);
  f.Seconds(1.5);
  EXPECT_EQ(f.PlayerPos().y, 1.f) << "a removed stone makes it look down and fall";
}
