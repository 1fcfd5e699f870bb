// The win: the boss's attacks stop with it, and the boss plays its death
// however soon it comes.
#include <gtest/gtest.h>

#include <functional>

#include "battle/BattleFixture.hpp"
#include "boss/MonsterBase.hpp"

namespace {

using battletest::BattleFixture;
using battletest::BattleOptions;

// Eight rows of coloured cubes under the character, who stands on row 10.
void Column(BattleFixture& f) {
  for (int y = -8; y <= 9; ++y) f.Row(y % 2 ? "RYBGRYB" : "GBYRGBY", y);
  f.PlacePlayer(0, 10);
  f.Start();
  f.Seconds(0.6);  // the boss's model is handed over
}

int Shown(const std::vector<eng::Ref<eng::GameObject>>& pool) {
  int n = 0;
  for (auto& o : pool) n += o && o->activeInHierarchy();
  return n;
}

// Cubes anywhere in the column turned to stone or locked.
int StoneOrLocked(BattleFixture& f) {
  int n = 0;
  for (int y = -8; y <= 9; ++y)
    for (int x = -3; x <= 3; ++x)
      if (CubeBase* c = f.At(x, y)) n += c->colorMy == COLOR_TYPE::Stone || c->lockedObj;
  return n;
}

TEST(Victory, EveryAttackOfTheBossStopsAtTheWin) {
  struct Case {
    const char* name;
    std::function<void(BattleFixture&)> attack;
    double beforeWin;  // seconds from the attack to the win
  };
  const Case cases[] = {
      {"fireballs circling", [](BattleFixture& f) { f.boss->baseMy->SkillRotateBall(); }, 2.0},
      {"fireballs in the air", [](BattleFixture& f) { f.boss->baseMy->SkillRotateBall(); }, 1.2},
      {"a fireball skill about to launch", [](BattleFixture& f) { f.boss->baseMy->SkillRotateBall(); }, 0.5},
      {"stones falling", [](BattleFixture& f) { f.boss->StoneDownSkill(); }, 0.3},
      {"stone rows on their way", [](BattleFixture& f) { f.boss->baseMy->Skill_ChangeAllCubeStone(); }, 1.0},
      {"a locked row on its way", [](BattleFixture& f) { f.boss->baseMy->Skill_LockCube(); }, 1.5},
      {"stone rows, then a locked row", [](BattleFixture& f) {
         f.boss->baseMy->Skill_ChangeAllCubeStone();
         f.Seconds(0.5);
         f.boss->baseMy->Skill_LockCube();
       }, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleFixture f;
    Column(f);
    f.hud.spikes->SetActive(false);
    c.attack(f);
    f.Seconds(c.beforeWin);
    f.ui->ReduceBossBlood(f.ui->bloodBossMax);
    ASSERT_TRUE(f.ui->winStarted);
    MonsterBase& boss = *f.boss->baseMy;
    for (double t = 0; t < 3.0; t += 0.25) {
      f.Seconds(0.25);
      EXPECT_EQ(boss.ballRotateListAll ? Shown(*boss.ballRotateListAll) : 0, 0) << "no fireball at " << t;
      EXPECT_EQ(Shown(f.boss->stoneSkillPool), 0) << "no stone at " << t;
      EXPECT_FALSE(f.player->isSwoon) << "never stunned in the victory, at " << t;
    }
    EXPECT_EQ(StoneOrLocked(f), 0) << "the rows stay as they were";
    EXPECT_FALSE(f.ui->skillStone_bomb->gameObject().activeSelf());
    EXPECT_FALSE(f.ui->skilLockIcon->gameObject().activeSelf());
  }
}

// The boss clock hands the model over half a second after the boss is set
// up; a hiding boss shrinks away over two seconds. Neither keeps the beaten
// boss from standing at its size and dying.
TEST(Victory, TheBossDiesWhateverItsModelWasDoing) {
  struct Case {
    const char* name;
    double winAt;     // seconds after the first frame
    bool hiding;      // the model has begun to shrink away (an accumulator drained)
  };
  const Case cases[] = {
      {"beaten on its first frame", 0.0, false},
      {"beaten at 0.4 s", 0.4, false},
      {"beaten while shown", 1.5, false},
      {"beaten while it shrinks away", 2.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleFixture f({.stillPlayer = true});
    f.Row("SSSSSSS", 0);
    f.PlacePlayer(0, 1);
    f.Start();
    f.hud.spikes->SetActive(false);
    eng::Animator* ani = f.boss->baseMy->monsterAni.get();
    ASSERT_TRUE(ani);
    eng::Transform& model = ani->transform();
    const glm::vec3 size = model.localScale();
    if (c.hiding) {
      f.Seconds(1.5);
      f.ui->SetMonsterShowEffect(false);
    }
    f.Seconds(c.winAt - (c.hiding ? 1.5 : 0.0));
    f.ui->ReduceBossBlood(f.ui->bloodBossMax);
    bool shown = true, sized = true;
    for (double t = 0; t < 3.0 && shown && sized; t += 0.1) {
      f.Seconds(0.1);
      EXPECT_TRUE(shown = ani->gameObject().activeInHierarchy()) << "shown at " << t;
      EXPECT_TRUE(sized = model.localScale() == size) << "at its size at " << t;
    }
    EXPECT_EQ(ani->currentState(), "Die");
  }
}

}  // namespace
