// Hits on the character and the boss: the stun and the spikes it pulls down,
// the shield, the accumulator of a charging boss, the hammer, and pause.
#include <gtest/gtest.h>

#include "battle/BattleFixture.hpp"
#include "boss/StabMoveDown.hpp"

namespace {

using battletest::BattleFixture;
using battletest::BattleOptions;

void Floor(BattleFixture& f) {
  f.Row("SSSSSSS", 0);
  f.PlacePlayer(0, 1);
  f.Start();
  f.Seconds(0.1);
}

float SpikesAbove(BattleFixture& f) { return f.ui->stabParentObj->transform().position().y - f.PlayerPos().y; }
void PutSpikes(BattleFixture& f, float above) {
  f.ui->stabParentObj->transform().SetPosition({0.f, f.PlayerPos().y + above, 0.f});
}

TEST(Stun, AHitStunsTheCharacterAndPullsTheSpikesDownToAtMost6point5AboveIt) {
  struct Case {
    float before, after;
  };
  for (Case c : {Case{10.f, 6.5f}, Case{6.5f, 6.5f}, Case{4.f, 4.f}}) {
    BattleFixture f;
    Floor(f);
    PutSpikes(f, c.before);
    f.hub->SetCubeHitPlayer();
    EXPECT_TRUE(f.player->isSwoon);
    EXPECT_TRUE(f.ui->swoonObj->activeSelf());
    EXPECT_FLOAT_EQ(SpikesAbove(f), c.after) << c.before;
    f.Seconds(2.05);
    EXPECT_FALSE(f.player->isSwoon) << "two seconds";
    EXPECT_FALSE(f.ui->swoonObj->activeSelf()) << "the stars go with the stun";
  }
}

// Stunned already, or shielded: the hit shows its effect and nothing else.
TEST(Stun, AHitWhileStunnedOrShieldedOnlyShowsItsEffect) {
  for (bool shielded : {false, true}) {
    SCOPED_TRACE(shielded ? "shielded" : "stunned");
    BattleFixture f;
    Floor(f);
    if (shielded) {
      f.ui->Shield_TimeShow();
    } else {
      f.ui->DragonCubeHit();
      f.Seconds(1.0);
    }
    PutSpikes(f, 10.f);
    const int effects = f.ActiveNamed("EffectStone");
    f.ui->DragonCubeHit();
    EXPECT_EQ(f.ActiveNamed("EffectStone"), effects + 1) << "the hit's effect";
    EXPECT_FLOAT_EQ(SpikesAbove(f), 10.f);
    f.Seconds(1.05);
    EXPECT_FALSE(f.player->isSwoon) << "no new stun, and the first was not made longer";
  }
}

TEST(Shield, ProtectsEightSecondsAndTwoOfBlinkingAndASecondOneStartsAgain) {
  BattleFixture f;
  Floor(f);
  f.hud.spikes->SetActive(false);
  f.ui->Shield_TimeShow();
  EXPECT_TRUE(f.ui->godState);
  EXPECT_FLOAT_EQ(f.ui->ShieldSecondsLeft(), 10.f);
  f.Seconds(9.0);
  EXPECT_TRUE(f.ui->godState);
  EXPECT_FLOAT_EQ(f.ui->timeShieldNum, 0.f) << "blinking";
  f.ui->Shield_TimeShow();  // during the blink: from 8 again
  f.Seconds(9.5);
  EXPECT_TRUE(f.ui->godState);
  EXPECT_TRUE(f.ui->shield_Show->enabled());
  f.Seconds(0.6);
  EXPECT_FALSE(f.ui->godState);
  EXPECT_FALSE(f.ui->shield_Show->enabled());
  EXPECT_EQ(f.ui->ShieldSecondsLeft(), 0.f);
  f.ui->DragonCubeHit();
  EXPECT_TRUE(f.player->isSwoon);
}

// Level 10's scarecrow charges a bar of 20, one point a second from the start
// tap; full, it shows itself and turns to its special skills, each draining 3.
TEST(Accumulator, ChargesTwentySecondsDrainsThreeASkillAndChargesAgainOnceEmpty) {
  BattleFixture f({.level = 10});
  Floor(f);
  f.hud.spikes->SetActive(false);
  ASSERT_TRUE(f.ui->needAccumulatorBool);
  ASSERT_EQ(f.ui->bloodBossMax, 3500);
  EXPECT_TRUE(f.ui->AccumulatorRemindText->transform().parent()->gameObject().activeSelf()) << "its panel";
  EXPECT_EQ(f.ui->AccumulatorRemindText->text, "苏醒中");
  EXPECT_TRUE(f.ui->sandGlassObj->activeSelf());
  f.Seconds(19.8);
  EXPECT_EQ(f.ui->timeAccumulator, 19);
  EXPECT_FALSE(f.boss->accumulatorSuccess);
  f.Seconds(0.2);
  EXPECT_EQ(f.ui->timeAccumulator, 20);
  EXPECT_TRUE(f.boss->accumulatorSuccess);
  EXPECT_EQ(f.ui->AccumulatorRemindText->text, "释放");
  EXPECT_FALSE(f.ui->sandGlassObj->activeSelf());
  EXPECT_TRUE(f.ui->particleSmoke->activeSelf());
  f.Seconds(3.0);
  EXPECT_EQ(f.ui->timeAccumulator, 20) << "the charging ends at the full bar";

  for (int i = 0; i < 6; ++i) f.ui->ReduceAcc(3);
  EXPECT_EQ(f.ui->timeAccumulator, 2);
  EXPECT_TRUE(f.boss->accumulatorSuccess) << "2 left: still charged";
  f.ui->ReduceAcc(3);
  EXPECT_EQ(f.ui->timeAccumulator, -1);
  EXPECT_FALSE(f.boss->accumulatorSuccess);
  EXPECT_EQ(f.ui->AccumulatorRemindText->text, "苏醒中");
  EXPECT_TRUE(f.ui->sandGlassObj->activeSelf());
  // Drained, it charges again by itself, from where the drain left it.
  f.Seconds(20.9);
  EXPECT_FALSE(f.boss->accumulatorSuccess);
  f.Seconds(0.2);
  EXPECT_TRUE(f.boss->accumulatorSuccess);
  EXPECT_EQ(f.ui->timeAccumulator, 20);
}

// The start tap after a revival: no second charging beside the first, and none
// on a full bar.
TEST(Accumulator, TheStartTapAfterARevivalStartsNoSecondChargingAndNoneOnAFullBar) {
  BattleFixture f({.level = 10});
  Floor(f);
  f.hud.spikes->SetActive(false);
  f.Seconds(5.5);
  f.player->CharactorDie();
  f.player->VideoRePlay();
  f.Seconds(0.5);
  f.ui->TouchGameStar();
  EXPECT_TRUE(f.hub->gameStateOpen);
  EXPECT_FALSE(f.boss->dragonSwoon) << "the boss's clock runs again";
  f.Seconds(14.2);  // 20.2 s from the first tap
  EXPECT_EQ(f.ui->timeAccumulator, 20);
  f.ui->TouchGameStar();
  f.Seconds(3.0);
  EXPECT_EQ(f.ui->timeAccumulator, 20) << "nothing counts on past the full value";
}

TEST(Hammer, FliesToTheBossStunsItAndHurtsItHalfASecondAfterArriving) {
  EXPECT_NEAR(UIDragon::HammerFlightSeconds({0.f, 0.f}), 632.456f / 1500.f, 1e-4f);
  BattleFixture f;
  Floor(f);
  eng::GameObject* h = eng::CreateUIObject(f.world, "hammer", f.ui->skillUIIconParent.get());
  h->transform().SetLocalPosition({0.f, 0.f, 0.f});
  f.ui->MoveHammerObj(&h->transformAs<eng::RectTransform>());
  f.Seconds(0.40);
  EXPECT_FALSE(f.boss->dragonSwoon) << "still flying";
  f.Seconds(0.05);
  EXPECT_TRUE(f.boss->dragonSwoon) << "arrived: the boss is stunned";
  f.Seconds(0.42);  // 0.87 s
  EXPECT_EQ(f.HealthLost(), 0);
  f.Seconds(0.1);
  EXPECT_EQ(f.HealthLost(), 100);
  f.Step();
  EXPECT_EQ(f.ActiveNamed("hammer"), 0) << "gone after the blow";
}

TEST(Hammer, TwoHammersEachStunAndHurtAndTheSecondRestartsTheStun) {
  BattleFixture f;
  Floor(f);
  f.hub->GetAIR_Or_Life(-1);
  f.Seconds(0.3);
  f.hub->GetAIR_Or_Life(-1);
  const double second = f.Until([&] { return f.HealthLost() == 200; }, 3.0);
  EXPECT_EQ(f.HealthLost(), 200);
  EXPECT_TRUE(f.boss->dragonSwoon);
  // The second arrived about 0.5 s before its blow; its 2 s run from there.
  f.Seconds(2.0 - 0.5 - 0.1);
  EXPECT_TRUE(f.boss->dragonSwoon) << "the second hammer's stun";
  f.Seconds(0.3);
  EXPECT_FALSE(f.boss->dragonSwoon);
  (void)second;
}

// Pause stops game time: flying numbers, combos, the spikes and the boss's
// stun stand still, while the counters' fills run on.
TEST(Pause, FreezesGameTimeWhileTheCountersFillOn) {
  BattleFixture f;
  Floor(f);
  PutSpikes(f, 9.f);
  f.ui->PlayHitDamegeControl(40);
  f.hub->MainConBom(4);
  f.ui->PauseGameFunc(true);
  EXPECT_EQ(f.world.clock.timeScale, 0.f);
  f.hub->AddCubeColorNum(0);
  f.Step(60 * 3);
  EXPECT_EQ(f.HealthLost(), 0);
  EXPECT_TRUE(f.ui->comboOpen);
  EXPECT_FLOAT_EQ(SpikesAbove(f), 9.f);
  EXPECT_FLOAT_EQ(f.ui->colorIconArr[0]->fillAmount(), 0.1f) << "filled on unscaled time";
  f.ui->PauseGameFunc(false);
  f.Seconds(2.2);
  EXPECT_EQ(f.HealthLost(), 40 + 8);
  EXPECT_LT(SpikesAbove(f), 9.f);
}

// The spikes sink a unit a second while the run is on and kill a character
// within one unit at their half-second check; a revival moves them 6.5 above.
TEST(Spikes, SinkWhileTheRunIsOnKillWithinOneUnitAndMoveAwayOnRevival) {
  BattleFixture f;
  Floor(f);
  PutSpikes(f, 3.f);
  f.Seconds(1.0);
  EXPECT_NEAR(SpikesAbove(f), 2.f, 0.03f);
  f.Seconds(1.6);
  EXPECT_FALSE(f.hub->gameStateOpen) << "dead";
  EXPECT_TRUE(f.ui->ui_ReplayWindow->activeSelf());
  const float stopped = SpikesAbove(f);
  f.Seconds(1.0);
  EXPECT_FLOAT_EQ(SpikesAbove(f), stopped) << "the run is off: they stand still";
  f.player->VideoRePlay();
  EXPECT_FALSE(f.ui->ui_ReplayWindow->activeSelf());
  f.Seconds(1.1);
  EXPECT_NEAR(SpikesAbove(f), 6.5f, 0.01f);
  EXPECT_TRUE(f.ui->stabParentObj->activeSelf());
}

// Stunned at its death, the character comes back free to move.
TEST(Stun, ACharacterThatDiesStunnedIsNotStunnedAfterItsRevival) {
  BattleFixture f;
  Floor(f);
  f.hub->DragonCubeHit();
  ASSERT_TRUE(f.player->isSwoon);
  f.Seconds(0.5);
  f.player->CharactorDie();
  f.Seconds(3.0);
  f.player->VideoRePlay();
  f.ui->TouchGameStar();
  EXPECT_FALSE(f.player->isSwoon);
  f.Seconds(3.0);
  EXPECT_FALSE(f.player->isSwoon);
}

}  // namespace
