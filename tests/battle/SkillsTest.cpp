// The skills: the kinds a level unlocks, the choice of the next kind, the
// colour counters, the skill cubes a full set drops, and what each kind does.
#include <gtest/gtest.h>

#include <set>

#include "battle/BattleFixture.hpp"

namespace {

using battletest::BattleFixture;

void Floor(BattleFixture& f) {
  f.Row("SSSSSSS", 0);
  f.PlacePlayer(0, 1);
  f.Start();
}

TEST(Skills, LevelsUnlockMoreKindsAndEveryFightBeginsWithKindZero) {
  struct Case {
    int level, kinds;
  };
  for (Case c : {Case{0, 1}, Case{4, 1}, Case{5, 2}, Case{9, 2}, Case{10, 3}, Case{17, 3}, Case{18, 4}, Case{47, 4}}) {
    EXPECT_EQ(UIDragon::SkillKindsOfLevel(c.level), c.kinds) << c.level;
    BattleFixture f({.level = c.level});
    Floor(f);
    EXPECT_EQ(f.ui->skillMyMaxNum, c.kinds) << c.level;
    EXPECT_EQ(f.ui->nowSkillNum, 0) << "chosen before the level's kinds are known";
  }
}

TEST(Skills, AKindRepeatsAtMostOnceAndASecondRepeatMovesOnToTheNextKind) {
  struct Case {
    int now, draw;
    bool repeatBefore;
    int next;
    bool repeatAfter;
  };
  const Case cases[] = {
      {0, 1, false, 1, false},  // a different kind
      {1, 1, false, 1, true},   // the first repeat is allowed
      {1, 1, true, 2, false},   // the second moves on, beyond the two kinds of level 7
      {3, 3, true, 0, false},   // past 3 back to 0
      {0, 2, true, 2, true},    // a change keeps the repeat already allowed
  };
  for (const Case& c : cases) {
    bool repeat = c.repeatBefore;
    EXPECT_EQ(UIDragon::NextSkillKind(c.now, c.draw, repeat), c.next) << c.now << " " << c.draw;
    EXPECT_EQ(repeat, c.repeatAfter) << c.now << " " << c.draw;
  }
  // Drawn from the fight's random source at level 7: never three in a row.
  for (uint64_t seed : {1u, 2u, 3u}) {
    BattleFixture f({.seed = seed, .level = 7});
    Floor(f);
    int run = 1, last = f.ui->nowSkillNum;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
      f.ui->GetNumSkill();
      const int k = f.ui->nowSkillNum;
      seen.insert(k);
      run = k == last ? run + 1 : 1;
      last = k;
      ASSERT_LE(run, 2) << "seed " << seed << " draw " << i;
    }
    EXPECT_TRUE(seen.count(0) && seen.count(1)) << "seed " << seed;
    EXPECT_LE(*seen.rbegin(), 2) << "seed " << seed;
  }
}

// The counters of the kind being charged; the hub passes only the four colours,
// and none while the panel cools.
TEST(Skills, CountersCountTheirColourUpToTheTargetAndIgnoreTheRest) {
  BattleFixture f;
  Floor(f);
  f.ui->nowSkillNum = 1;  // yellow and blue, 10 each
  f.ui->ColorTextInt();
  EXPECT_EQ(f.ui->colorCubeMaxArr, (std::array<int32_t, 4>{0, 10, 10, 0}));
  EXPECT_FALSE(f.ui->colorTextArr[0]->transform().parent()->gameObject().activeSelf()) << "red's counter is hidden";
  EXPECT_TRUE(f.ui->colorTextArr[1]->transform().parent()->gameObject().activeSelf());
  for (int i = 0; i < 5; ++i) f.hub->AddCubeColorNum(0);  // red: not asked for
  f.hub->AddCubeColorNum(4);                              // a skill cube
  f.hub->AddCubeColorNum(5);                              // a stone
  for (int i = 0; i < 11; ++i) f.hub->AddCubeColorNum(1);
  EXPECT_EQ(f.ui->colorNumArr, (std::array<int32_t, 4>{0, 10, 0, 0}));
  EXPECT_EQ(f.ui->colorTextArr[1]->text, "10/10") << "the 11th changes nothing";
  f.ui->coolingSkill = true;
  f.hub->AddCubeColorNum(2);
  EXPECT_EQ(f.ui->colorNumArr[2], 0) << "nothing counts while the panel cools";
  f.ui->coolingSkill = false;
  f.hub->AddCubeColorNum(2);
  EXPECT_EQ(f.ui->colorTextArr[2]->text, "1/10");
}

TEST(Skills, SkillCubesLandStepColumnsApartWrappingPastTheRightWallEachLower) {
  const auto p = UIDragon::SkillCubePoints(0, 20, 3, 2, 2);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0], glm::vec3(2.f, 15.f, -1.f));
  EXPECT_EQ(p[1], glm::vec3(-2.f, 13.f, -1.f));
  EXPECT_EQ(p[2], glm::vec3(1.f, 11.f, -1.f));
  EXPECT_EQ(UIDragon::SkillCubePoints(2, 20, 1, 1, 3).size(), 2u) << "the recolouring drops two";
}

// A full set of counters: the icon goes, three cubes fly into the column and
// become skill cubes of the kind, the panel cools for 3 s, and a new set begins.
TEST(Skills, FullCountersDropSkillCubesAndTheNextKindComesAfterTheCooling) {
  BattleFixture f;
  for (int y = -12; y <= 0; ++y) f.Row("RYBGRYB", y);
  f.PlacePlayer(0, 1);
  f.Start();
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i < 10; ++i) f.hub->AddCubeColorNum(c);
  EXPECT_FALSE(f.ui->atkIconArr[0]->gameObject().activeSelf());
  EXPECT_EQ(f.ActiveCount(f.ui->skillWorldIconArr), 3) << "three icons in flight";
  f.Seconds(0.55);
  int skillCubes = 0;
  for (int y = -12; y <= 0; ++y)
    for (int x = -3; x <= 3; ++x)
      if (CubeBase* c = f.At(x, y); c && c->colorMy == COLOR_TYPE::Air) {
        ++skillCubes;
        EXPECT_EQ(c->typeAir_OrSkill, 0);
        EXPECT_LE(y, -4) << "five rows below the character and lower";
        EXPECT_EQ(c->sprite_Icon->sprite, f.ui->atkIconArr[0]->sprite);
        EXPECT_FALSE(c->targetMesh->enabled());
      }
  EXPECT_EQ(skillCubes, 3);
  EXPECT_TRUE(f.ui->coolingSkill);
  f.hub->AddCubeColorNum(0);
  EXPECT_EQ(f.ui->colorNumArr[0], 10) << "cooling: not counted";
  f.Seconds(2.9);  // the first cube landed at 0.5 s; the panel cools 3 s from there
  EXPECT_TRUE(f.ui->coolingSkill);
  f.Seconds(0.1);
  EXPECT_FALSE(f.ui->coolingSkill);
  EXPECT_EQ(f.ui->colorNumArr, (std::array<int32_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(f.ui->colorTextArr[3]->text, "0/10");
  EXPECT_TRUE(f.ui->atkIconArr[0]->gameObject().activeSelf());
  EXPECT_NEAR(f.ui->back_SkillTrans->localEulerAngles().z, 720.f, 0.5f) << "two full turns";
}

TEST(Skills, ASkillCubeIsMadeFromThePoolWhereItLandsOnAnEmptyCell) {
  BattleFixture f;
  Floor(f);
  ASSERT_EQ(f.At(1, -5), nullptr);
  f.ui->FireRayChangeCube({1.f, -5.f, -1.f}, 2);
  CubeBase* c = f.At(1, -5);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->colorMy, COLOR_TYPE::Air);
  EXPECT_EQ(c->typeAir_OrSkill, 2);
  EXPECT_TRUE(c->sprite_Icon->enabled());
  // On a cube: that cube turns into the skill cube.
  CubeBase* r = f.Place('R', -2, -5);
  f.ui->FireRayChangeCube({-2.f, -5.f, -1.f}, 3);
  EXPECT_EQ(f.At(-2, -5), r);
  EXPECT_EQ(r->colorMy, COLOR_TYPE::Air);
  EXPECT_EQ(r->typeAir_OrSkill, 3);
}

// What a collected skill cube does, through the hub as the board reports it.
TEST(Skills, EachKindHitsTheBossPaintsRowsOrShieldsAndOtherValuesDoNothing) {
  struct Case {
    int kind;
    double seconds;  // when the hit lands
    int damage;
  };
  for (Case c : {Case{0, 1.0, 200}, Case{1, 0.5, 100}}) {
    BattleFixture f;
    Floor(f);
    f.hub->GetAIR_Or_Life(c.kind);
    EXPECT_EQ(f.ActiveCount(f.ui->skillUIArr), 1) << "the icon flies";
    f.Seconds(c.seconds - 0.05);
    EXPECT_EQ(f.HealthLost(), 0) << c.kind;
    f.Seconds(0.1);
    EXPECT_EQ(f.HealthLost(), c.damage) << c.kind;
  }
  {
    BattleFixture f({.stillPlayer = true});
    f.Row("RRRRRRR", 14);
    f.Start();
    f.PlacePlayer(0, 20.f);
    f.hub->GetAIR_Or_Life(2);
    const char got = f.RowText(14)[0];
    EXPECT_EQ(f.RowText(14), std::string(7, got));
    EXPECT_TRUE(f.ui->particle_ChangeColor->activeSelf());
  }
  {
    BattleFixture f;
    Floor(f);
    f.hub->GetAIR_Or_Life(3);
    EXPECT_TRUE(f.ui->godState);
    EXPECT_TRUE(f.ui->shield_Show->enabled());
  }
  for (int k : {-2, 4, 7}) {
    BattleFixture f;
    Floor(f);
    f.ui->JumpAtkIcon(k);
    f.Seconds(1.5);
    EXPECT_EQ(f.HealthLost(), 0) << k;
    EXPECT_EQ(f.ActiveCount(f.ui->skillUIArr), 0) << k;
    EXPECT_FALSE(f.ui->godState) << k;
  }
}

TEST(Skills, ClearedCubesShowAColourParticleOfTheirColourOnly) {
  BattleFixture f;
  Floor(f);
  f.hub->EffectPeopleHit(2, {1.f, 3.5f, -1.f});
  f.hub->EffectPeopleHit(4, {0.f, 3.5f, -1.f});
  f.hub->EffectPeopleHit(5, {0.f, 3.5f, -1.f});
  ASSERT_EQ(f.ui->hitOverBluePool.size(), 1u);
  EXPECT_EQ(f.ui->hitOverBluePool[0]->transform().localPosition(), glm::vec3(1.f, 3.5f, -1.f));
  EXPECT_TRUE(f.ui->hitOverRedPool.empty() && f.ui->hitOverYellowPool.empty() && f.ui->hitOverGreenPool.empty());
  f.Seconds(1.6);
  EXPECT_FALSE(f.ui->hitOverBluePool[0]->activeSelf()) << "it ends by itself";
  f.hub->EffectPeopleHit(2, {0.f, 2.5f, -1.f});
  EXPECT_EQ(f.ui->hitOverBluePool.size(), 1u) << "and is used again";
}

}  // namespace
