// The fight's rewrites of rows around the character: recolouring, stone rows,
// the lock row, and the locked reminder.
#include <gtest/gtest.h>

#include "battle/BattleFixture.hpp"

namespace {

using battletest::BattleFixture;

constexpr int kBottom = 10, kTop = 32;
const std::string kFull = "RYBGRYB";

// Rows kBottom to kTop full of colours, a skill cube at (0, y) of every row,
// the character still at height y.
void Column(BattleFixture& f, float y) {
  for (int r = kBottom; r <= kTop; ++r) f.Row("RYB2RYB", r);
  f.Start();
  f.PlacePlayer(0, y);
}

std::vector<int> RowsWhere(BattleFixture& f, const std::function<bool(const std::string&)>& test) {
  std::vector<int> out;
  for (int r = kBottom; r <= kTop; ++r)
    if (test(f.RowText(r))) out.push_back(r);
  return out;
}

// The character's row: its height to the nearest whole number, a half to the
// even one. Skill cubes never change.
TEST(BoardEffects, EachEffectChangesItsRowsCountedFromTheCharactersRow) {
  struct Case {
    float y;
    std::vector<int> recoloured, stone, locked;
  };
  const Case cases[] = {
      {20.4f, {14, 15, 16}, {15, 17}, {16}},
      {20.5f, {14, 15, 16}, {15, 17}, {16}},
      {21.5f, {16, 17, 18}, {17, 19}, {18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    {
      BattleFixture f({.stillPlayer = true});
      Column(f, c.y);
      f.ui->RecolourRows(f.ui->GetYMin_Max(0), 3);
      EXPECT_EQ(RowsWhere(f, [](const std::string& s) { return s == "GGG2GGG"; }), c.recoloured);
    }
    {
      BattleFixture f({.stillPlayer = true});
      Column(f, c.y);
      f.ui->ItemChangeStone(f.ui->GetYMin_Max(-3));
      EXPECT_EQ(RowsWhere(f, [](const std::string& s) { return s == "SSS2SSS"; }), c.stone);
      EXPECT_TRUE(f.ui->skillStone_bombParticle->activeSelf());
    }
    {
      BattleFixture f({.stillPlayer = true});
      Column(f, c.y);
      f.ui->ItemChangeLock();
      const auto locked = RowsWhere(f, [](const std::string& s) {
        int n = 0;
        for (char ch : s) n += ch >= 'a' && ch <= 'z';
        return n > 0;
      });
      EXPECT_EQ(locked, c.locked);
      if (!locked.empty()) EXPECT_EQ(f.RowText(locked[0])[3], '2') << "the skill cube stays as it is";
    }
  }
}

TEST(BoardEffects, TheLockRowLeavesOneOrTwoColumnsOpenAndLocksUnderTheLockPicture) {
  struct Case {
    int a, b;
    std::string row;
  };
  const Case cases[] = {
      {1, 1, "rybgRyb"},   // both open columns the same: six locked
      {-3, 3, "RybgryB"},  // two open
  };
  for (const Case& c : cases) {
    BattleFixture f({.stillPlayer = true});
    f.Row(kFull, 16);
    f.Start();
    f.ui->LockRowExcept(16, c.a, c.b);
    EXPECT_EQ(f.RowText(16), c.row);
    CubeBase* locked = f.At(-2, 16);
    EXPECT_TRUE(locked->sprite_Icon->enabled());
    EXPECT_EQ(locked->sprite_Icon->sprite, f.ui->atkIconArr[UIDragon::kLockIcon]->sprite);
    EXPECT_TRUE(locked->targetMesh->enabled()) << "its colour stays visible under the lock";
  }
}

TEST(BoardEffects, RecolouringTurnsStonesAndLockedCubesToTheColourAndSkipsEmptyCells) {
  BattleFixture f({.stillPlayer = true});
  f.Row("S.rS1YB", 15);
  f.Start();
  f.PlacePlayer(0, 20.f);
  f.ui->RecolourRows(20, 1);
  EXPECT_EQ(f.RowText(15), "Y.yY1YY") << "locks stay";
  EXPECT_EQ(f.At(-3, 15)->colorMy, COLOR_TYPE::Yellow);
}

// The boss's stone and lock skills: an icon drops down the screen for two
// seconds, then the rows change.
TEST(BoardEffects, TheBossSkillsChangeTheRowsWhenTheirFallingIconLands) {
  BattleFixture f({.stillPlayer = true});
  for (int r = 12; r <= 20; ++r) f.Row(kFull, r);
  f.Start();
  f.PlacePlayer(0, 20.f);
  f.ui->SetChangeStoneIcon();
  EXPECT_TRUE(f.ui->skillStone_bomb->gameObject().activeSelf());
  f.Seconds(1.9);
  EXPECT_EQ(f.RowText(15), kFull);
  f.Seconds(0.2);
  EXPECT_EQ(f.RowText(15), "SSSSSSS");
  EXPECT_EQ(f.RowText(16), kFull);
  EXPECT_EQ(f.RowText(17), "SSSSSSS");
  EXPECT_FALSE(f.ui->skillStone_bomb->gameObject().activeSelf());
  EXPECT_EQ(f.At(0, 17)->stoneHitNum, 3);

  f.ui->SetChangeLockIcon();
  f.Seconds(2.1);
  int locked = 0;
  for (char ch : f.RowText(16)) locked += ch >= 'a' && ch <= 'z';
  EXPECT_GE(locked, 5);
  EXPECT_LE(locked, 6);
}

TEST(BoardEffects, DrillingALockedCubeFlashesTheReminder) {
  BattleFixture f;
  f.Row("SSSSSSS", 0);
  f.PlacePlayer(0, 1);
  f.Start();
  f.hub->Locke_CubeRemind();
  eng::Text* r = f.ui->remindLocked.get();
  EXPECT_TRUE(r->gameObject().activeSelf());
  f.Seconds(0.45);
  EXPECT_LT(r->alpha(), 0.8f) << "fading toward half";
  f.Seconds(0.15);
  EXPECT_FALSE(r->gameObject().activeSelf());
  EXPECT_EQ(r->alpha(), 1.f) << "ready for the next one";
}

}  // namespace
