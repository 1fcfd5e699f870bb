// The hub: one copy across scenes, and every report of the board reaching the
// fight under its conditions; the level's background monster.
#include <gtest/gtest.h>

#include <functional>

#include "battle/BattleFixture.hpp"

namespace {

using battletest::BattleFixture;

// The row goes down before the character, and both before Start, which steps one frame and then
// gives the start tap, so every report sent afterwards meets a fight whose run is on.
void Floor(BattleFixture& f) {
  f.Row("SSSSSSS", 0);
  f.PlacePlayer(0, 1);
  f.Start();
}

TEST(Hub, ASecondHubDestroysItselfAndTheFirstKeepsItsFields) {
  BattleFixture f;
  Floor(f);
  // Set before the second hub exists, so a copy that took over or reset the first one's fields
  // would show in the checks below.
  f.hub->monsterTypeland = 44;
  f.hub->clearCoinNum = 77;
  eng::GameObject* copy = f.world.CreateObject("MainParameter");
  copy->AddComponent<MainParameter>();
  // The copy needs a frame to remove itself; its pointer is not used after this step.
  f.Step();
  EXPECT_EQ(MainParameter::parameterInstance.get(), f.hub);
  EXPECT_EQ(f.world.Find("MainParameter"), &f.hub->gameObject()) << "the copy is gone";
  EXPECT_EQ(f.hub->monsterTypeland, 44);
  EXPECT_EQ(f.hub->clearCoinNum, 77);
}

// Each report of the board, as the hub receives it, and what it does in the fight.
TEST(Hub, EveryReportReachesTheFight) {
  struct Case {
    const char* report;
    std::function<void(MainParameter&)> send;
    // A case passes if either check holds, because some effects are over within 2.5 s and others
    // have not begun at once.
    std::function<bool(BattleFixture&)> done;  // checked at once and 2.5 s later
  };
  const Case cases[] = {
      {"AddCubeColorNum", [](MainParameter& h) { h.AddCubeColorNum(1); },
       [](BattleFixture& f) { return f.ui->colorNumArr[1] == 1; }},
      {"EffectPeopleHit", [](MainParameter& h) { h.EffectPeopleHit(0, {0.f, 2.f, -1.f}); },
       [](BattleFixture& f) { return f.ui->hitOverRedPool.size() == 1; }},
      {"SetScoreNum", [](MainParameter& h) { h.SetScoreNum(3, 0); }, [](BattleFixture& f) { return f.HealthLost() == 30; }},
      {"MainConBom", [](MainParameter& h) { h.MainConBom(4); }, [](BattleFixture& f) { return f.ui->comboOpen; }},
      {"GetAIR_Or_Life hammer", [](MainParameter& h) { h.GetAIR_Or_Life(-1); },
       [](BattleFixture& f) { return f.HealthLost() == 100; }},
      {"GetAIR_Or_Life recolour", [](MainParameter& h) { h.GetAIR_Or_Life(2); },
       [](BattleFixture& f) { return f.ui->particle_ChangeColor->activeSelf(); }},
      {"SetCubeHitPlayer", [](MainParameter& h) { h.SetCubeHitPlayer(); }, [](BattleFixture& f) { return f.player->isSwoon; }},
      {"DragonCubeHit", [](MainParameter& h) { h.DragonCubeHit(); }, [](BattleFixture& f) { return f.player->isSwoon; }},
      {"Locke_CubeRemind", [](MainParameter& h) { h.Locke_CubeRemind(); },
       [](BattleFixture& f) { return f.ui->remindLocked->gameObject().activeSelf(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    // A fresh fight for each report, so that health lost or a stun from one case cannot satisfy
    // the next.
    BattleFixture f;
    Floor(f);
    c.send(*f.hub);
    // Taken before time moves on: a combo of 4 is open now but has paid out after 2 s, while
    // SetScoreNum(3, 0) takes its 3 x 10 = 30 health only after about 1.4 s.
    const bool at = c.done(f);
    f.Seconds(2.5);
    EXPECT_TRUE(at || c.done(f));
  }
}

TEST(Hub, ColoursCountOnlyInTheBattleAndParticlesShowOnlyOutsideSceneZero) {
  BattleFixture f;
  Floor(f);
  f.hub->senceNum = 2;
  f.hub->AddCubeColorNum(0);
  EXPECT_EQ(f.ui->colorNumArr[0], 0);
  f.hub->EffectPeopleHit(0, {0.f, 2.f, -1.f});
  EXPECT_EQ(f.ui->hitOverRedPool.size(), 1u);
  f.hub->senceNum = 0;
  // Colour 1 has a pool of its own, so the red effect already made above cannot blur this check.
  f.hub->EffectPeopleHit(1, {0.f, 2.f, -1.f});
  EXPECT_TRUE(f.ui->hitOverYellowPool.empty());
  f.hub->StoneDestroy();  // reaches the fight, which does nothing with it
  // Longer than the 1.4 s a drilled group's damage needs, so a late hit would be seen too.
  f.Seconds(1.5);
  EXPECT_EQ(f.HealthLost(), 0);
}

// A drilled group on the board goes all the way to the boss's health.
TEST(Hub, ADrilledGroupOnTheBoardHurtsTheBoss) {
  BattleFixture f;
  f.Row("BBBBBB.", 0);
  f.Row("SSSSSSS", -1);
  // Column 3 is the gap in the blue row, so the character is not standing on the six cubes about
  // to be drilled.
  f.PlacePlayer(3, 1);
  f.Start();
  f.Seconds(0.1);
  ConnectControlAll::instanceConnectAll->DrillStart(f.At(0, 0));
  f.Seconds(1.6);
  // Six cubes at ten each, landed after about 1.4 s.
  EXPECT_EQ(f.HealthLost(), 60);
  EXPECT_EQ(f.ui->colorNumArr[2], 6);
}

TEST(Hub, EachLevelShowsItsBackgroundMonster) {
  struct Case {
    int level, slot;
  };
  // Slots do not follow level order and levels can share one: 12 and 5 both give 0, 40 and 46 both
  // give 13. From 48 on the answer is -1, no slot.
  const Case cases[] = {{12, 0}, {10, 1}, {5, 0},   {0, 2},  {14, 2},  {21, 4},  {18, 3},  {20, 5},
                        {28, 7}, {25, 6}, {29, 8},  {39, 12}, {34, 11}, {32, 9}, {38, 10}, {47, 15},
                        {45, 14}, {40, 13}, {46, 13}, {48, -1}, {60, -1}};
  for (Case c : cases) EXPECT_EQ(UIDragon::BackMonsterSlot(c.level), c.slot) << c.level;

  BattleFixture f;
  Floor(f);
  // Sixteen objects cover slots 0 to 15, the highest in the table. They start inactive, so an
  // active one proves the call showed it.
  for (int i = 0; i < 16; ++i) {
    eng::GameObject* o = f.world.CreateObject("Back" + std::to_string(i));
    o->SetActive(false);
    f.ui->backMonsterArr.push_back(o);
  }
  eng::GameObject* own = f.world.CreateObject("EditorsOwn");
  own->SetActive(false);
  f.ui->backMonster = own;
  f.ui->SetBackMonsterAll(48);
  EXPECT_TRUE(own->activeSelf()) << "level 48 and above: the one already held";
  // Level 46 maps to slot 13, which replaces the held monster without hiding it.
  f.ui->SetBackMonsterAll(46);
  EXPECT_EQ(f.ui->backMonster.get(), f.ui->backMonsterArr[13].get());
  EXPECT_TRUE(f.ui->backMonsterArr[13]->activeSelf());
  EXPECT_TRUE(own->activeSelf()) << "once shown, a background monster stays";
}

}  // namespace
