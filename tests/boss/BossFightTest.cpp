// The boss in the game scene: its set-up from the catalogue, its skin, its
// special skills, its timers, its falling stones and fireballs, the spikes,
// the stun, the head flash and the skill overlay.
#include <gtest/gtest.h>

#include <set>

#include "battle/BattleFixture.hpp"
#include "boss/BossModels.hpp"
#include "boss/BossRig.hpp"
#include "boss/JudgeBallFire.hpp"
#include "boss/MonsterBase.hpp"
#include "boss/ShowAtkBlack.hpp"
#include "boss/StabMoveDown.hpp"

namespace {
using battletest::BattleFixture;
using battletest::BattleOptions;

// A fight whose boss is the catalogue entry index, the character still on a
// floor of stone at row 0, set up on the first frame.
struct BossFight {
  BattleFixture f;
  // With runSwitch off the run stands still and the boss starts no skills of its own, which suits
  // tests that call the skills themselves.
  explicit BossFight(int index, bool runSwitch = true, int level = 0)
      : f(BattleOptions{1, level, runSwitch, /*stillPlayer=*/true}) {
    // Must be set before Start, because the set-up on the first frame reads the boss's index from
    // the hub.
    f.hub->monsterTypeland = index;
    f.Row("SSSSSSS", 0);
    f.PlacePlayer(0, 1);
    f.Start();
  }
  DragonMove& clock() { return *f.boss; }
  MonsterBase& boss() { return *f.boss->baseMy; }
  // Null until the boss has a model, so tests check it before use where that is in doubt.
  eng::GameObject* Model() { return f.boss->baseMy->monsterAni ? &f.boss->baseMy->monsterAni->gameObject() : nullptr; }
  int Active(const std::vector<eng::Ref<eng::GameObject>>& pool) const {
    int n = 0;
    // An empty or dead reference counts as inactive, because the null test comes before the call.
    for (auto& o : pool) n += o && o->activeSelf();
    return n;
  }
};
}  // namespace

TEST(BossSetUp, Index44LoadsTheWarlordsNumbersIntoTheFight) {
  BossFight b(44);
  ASSERT_TRUE(b.f.boss->baseMy);
  // 44 / 3 = 14 in whole numbers picks the component of the kind, and the remainder 2 picks its
  // blue skin.
  EXPECT_EQ(b.f.boss->baseMy.get(), b.f.boss->baseArr[14].get()) << "kind 44 / 3";
  EXPECT_EQ(b.f.boss->monsterIndel, 14);
  EXPECT_EQ(b.boss().bloodMax, 12000);
  EXPECT_EQ(b.boss().GetBloodMAX(), 12000);
  EXPECT_EQ(b.f.ui->bloodBossMax, 12000) << "the HUD reads it back";
  // The coin of the catalogue entry becomes the hub's reward for clearing the level.
  EXPECT_EQ(b.f.hub->clearCoinNum, 1500);
  EXPECT_TRUE(b.f.ui->needAccumulatorBool);
  EXPECT_EQ(b.boss().skill_Common, 0);
  EXPECT_EQ(b.boss().skill_MaxNum, 3);
  EXPECT_EQ(b.boss().monsterArr.size(), 45u);
  for (int kind = 0; kind < 15; ++kind)
    EXPECT_EQ(b.f.boss->baseArr[size_t(kind)]->gameObject().activeSelf(), kind == 14) << "only the level's boss";
  ASSERT_NE(b.Model(), nullptr);
  EXPECT_FALSE(b.Model()->activeSelf()) << "made hidden";
  b.f.Seconds(1.0);
  // After a second the clock's reference and the boss component's point at the same model, so
  // either leads to it.
  EXPECT_EQ(b.f.boss->monsterMy.get(), b.Model());
  EXPECT_FALSE(b.Model()->activeSelf()) << "a boss with an accumulator waits hidden";
}

TEST(BossSetUp, TheSkinOfIndexIIsTheThirdOfIModThree) {
  for (int index = 0; index < BossCatalogue::kEntries; ++index) {
    SCOPED_TRACE(index);
    // A new fight for each entry, because the boss is chosen only once, during set-up.
    BossFight b(index);
    EXPECT_EQ(b.f.ui->skinMonster_Index, index % 3);
    auto* rig = b.Model()->GetComponent<BossRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->kind, index / 3);
    // The palette is set part by part, so one part left out would keep its placeholder colours;
    // index 13 must give all parts of kind 4 the second palette.
    for (const BossModels::Part& p : BossModels::Of(index / 3)->parts)
      EXPECT_EQ(rig->PartRenderer(p.name)->sprite.variant, rig->skinPalettes[size_t(index % 3)]) << p.name;
  }
}

TEST(BossSkills, TheSpecialSkillChoiceMovesOnFromARepeat) {
  struct Case {
    std::vector<int> draws, skills;
  };
  const Case cases[] = {
      {{1, 1}, {1, 2}},        // stone rows, then lock
      {{0, 0}, {0, 0}},        // fireballs twice: a repeated 0 stays 0
      {{2, 2, 2}, {2, 0, 2}},  // 3 wraps to 0
      {{1, 2, 1}, {1, 2, 1}},
  };
  for (const Case& c : cases) {
    int last = 0;
    std::vector<int> used;
    // What is remembered is the skill used and not the number drawn. For 2, 2, 2 the second draw
    // repeats 2, moves on to 3 and wraps to 0; the third then differs from that 0 and stays 2.
    for (int r : c.draws) used.push_back(last = MonsterBase::NextSpecialSkill(r, last));
    EXPECT_EQ(used, c.skills);
  }
}

TEST(BossSkills, DrawsOfOneThenOneTurnRowsToStoneThenLockARow) {
  BossFight b(15);  // the wizard master draws from two skills
  b.f.Seconds(1.0);
  // Each special skill takes 3 off this counter, so it is read just before the call and compared
  // just after, with no frame between.
  int acc = b.f.ui->timeAccumulator;
  b.boss().MonsterAtkSkill(1);
  EXPECT_EQ(b.boss().origenType, 1);
  EXPECT_TRUE(b.f.ui->skillStone_bomb->gameObject().activeSelf()) << "the stone skill's icon falls";
  EXPECT_EQ(b.f.ui->timeAccumulator, acc - 3);
  // Gives the first skill time to run its course before the next one begins.
  b.f.Seconds(2.5);
  // Read afresh, since the counter may have changed during the wait.
  acc = b.f.ui->timeAccumulator;
  b.boss().MonsterAtkSkill(1);
  EXPECT_EQ(b.boss().origenType, 2);
  EXPECT_TRUE(b.f.ui->skilLockIcon->gameObject().activeSelf()) << "then the lock's";
  EXPECT_EQ(b.f.ui->timeAccumulator, acc - 3);
  // After the lock, a drawn 0 differs from the last skill and is used as it is. The second 0 is a
  // repeat but stays 0, so fireballs can come twice running.
  b.boss().MonsterAtkSkill(0);
  b.boss().MonsterAtkSkill(0);
  EXPECT_TRUE(b.boss().IsCoroutineRunning("WaitActiveObjTrue")) << "fireballs";
  EXPECT_EQ(b.boss().origenType, 0);
}

TEST(BossFireballs, ASecondSkillWhileThreeFlyMakesThreeMoreAndLaterOnesReuseTheIdle) {
  BossFight b(12, /*runSwitch=*/false);  // no skills of its own meanwhile
  b.f.Seconds(1.0);
  b.boss().CreatRotateBall();
  // The list itself is held by a pointer and is there once the first balls have been made.
  ASSERT_TRUE(b.boss().ballRotateListAll);
  EXPECT_EQ(b.boss().ballRotateListAll->size(), 3u);
  EXPECT_EQ(b.Active(*b.boss().ballRotateListAll), 3);
  // At 0.3 s the first three balls are still active, so none is idle and the second call has to
  // make three new ones.
  b.f.Seconds(0.3);
  b.boss().CreatRotateBall();
  EXPECT_EQ(b.boss().ballRotateListAll->size(), 6u);
  EXPECT_EQ(b.Active(*b.boss().ballRotateListAll), 6);
  // Circling once landed: four sides of 0.8 s, five times.
  b.f.Seconds(1.0);
  for (auto& ball : *b.boss().ballRotateListAll) EXPECT_TRUE(ball->GetComponent<JudgeBallFire>()->enabled());
  // Brings the time to 17.3 s for the first three and 17 s for the second, a second more than the
  // 16 s of circling to cover the way to the landing cells.
  b.f.Seconds(16.0);
  EXPECT_EQ(b.Active(*b.boss().ballRotateListAll), 0) << "each ball ends after 16 s";
  b.boss().CreatRotateBall();
  // The list does not grow while enough idle balls are in it, and they are taken from the front.
  EXPECT_EQ(b.boss().ballRotateListAll->size(), 6u) << "reused";
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(b.boss().ballRotaterRealArr[i].get(), (*b.boss().ballRotateListAll)[i].get()) << "the first idle ones";
}

TEST(BossFireballs, ThreeLandingCellsCoverThreeRowsAndAlternateSides) {
  for (int start = 0; start < 6; ++start) {
    SCOPED_TRACE(start);
    const std::vector<int> slots = MonsterBase::LandingSlots(start, 3);
    std::set<int> rows;
    for (size_t i = 0; i < slots.size(); ++i) {
      // A slot is a row and a side in one number: slot / 2 is the row and slot mod 2 the side, so
      // slot 3 is row 1 on the odd side.
      rows.insert(slots[i] / 2);
      if (i > 0) EXPECT_NE(slots[i] % 2, slots[i - 1] % 2) << "sides alternate";
    }
    EXPECT_EQ(rows.size(), 3u);
  }
  // Slots 4, 3 and 0 are rows 2, 1 and 0, on the even, odd and even side.
  EXPECT_EQ(MonsterBase::LandingSlots(4, 3), (std::vector<int>{4, 3, 0})) << "the cycle wraps";
  const glm::vec3 p{1.f, 20.f, -0.26f};
  struct Case {
    int slot, column;
    glm::vec3 cell;
  };
  // With the character at y = 20, row 0 lies at 20 - 4.5 = 15.5 and each further row one lower, so
  // row 2 is at 13.5. An even slot counts its column from x = -3 and an odd one from x = 0: slot 4
  // with column 2 gives -1, and slot 1 with column 2 gives 2.
  for (const Case& c : {Case{0, 0, {-3.f, 15.5f, -0.6f}}, Case{1, 2, {2.f, 15.5f, -0.6f}},
                        Case{4, 2, {-1.f, 13.5f, -0.6f}}, Case{5, 0, {0.f, 13.5f, -0.6f}}})
    EXPECT_EQ(MonsterBase::LandingCell(c.slot, c.column, p), c.cell) << c.slot;
}

TEST(BossFireballs, ABallHitsOnThePointStopsFarAboveAndEndsAfterSixteenSeconds) {
  struct Case {
    const char* name;
    glm::vec2 fromHitPoint;
    double seconds;
    bool active, hit;
  };
  const Case cases[] = {
      {"on the hit point: the first update", {0.f, 0.f}, 1.0 / 60.0, false, true},
      {"12.5 above: the first update", {0.f, 12.f}, 1.0 / 60.0, false, false},
      {"never near: still going round at 15.9 s", {3.f, 0.f}, 15.9, true, false},
      {"never near: gone at 16 s", {3.f, 0.f}, 16.05, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossFight b(12, /*runSwitch=*/false);
    // The spikes are taken away so that they cannot end the fight during the 16 s cases.
    b.f.hud.spikes->SetActive(false);
    eng::GameObject* ball = b.f.world.Instantiate(b.f.ui->rotateBallObj, b.f.ui->skillMonsterPoolTrans.get());
    const glm::vec3 p = b.f.PlayerPos();
    // The hit point is half a unit above the character's position, so an offset of 12 puts the
    // ball 12.5 above the character.
    ball->transform().SetPosition({p.x + c.fromHitPoint.x, p.y + 0.5f + c.fromHitPoint.y, -0.6f});
    // Enabling the component starts the ball where it stands, without the throw that comes before
    // it in a fight.
    ball->GetComponent<JudgeBallFire>()->SetEnabled(true);
    b.f.Seconds(c.seconds);
    // A hit and a ball too far above both end inactive on the first update; the stun and the hit
    // effect on the next lines tell them apart.
    EXPECT_EQ(ball->activeSelf(), c.active);
    EXPECT_EQ(b.f.player->isSwoon, c.hit);
    EXPECT_EQ(b.f.ui->hitMyEffect->activeSelf(), c.hit);
  }
}

TEST(BossTimers, CommonPastSevenSecondsSpecialAtTen) {
  BossFight b(3);
  b.f.hud.spikes->SetActive(false);
  // 420 frames at 60 a second are 7 s. The common timer has to exceed its limit, so it takes frame
  // 421 to fire.
  b.f.Step(420);
  EXPECT_NEAR(b.clock().timeAddStoneSkill, 7.f, 1e-4f) << "exactly 7 s does not fire";
  b.f.Step();
  EXPECT_EQ(b.clock().timeAddStoneSkill, 0.f) << "the first frame past it does";
  // One stone skill drops four stones.
  EXPECT_EQ(b.Active(b.clock().stoneSkillPool), 4);
  // Charging starts the special timer from zero, so the frames counted below are all of it.
  b.clock().SetAccumuChange(true);
  // 599 frames stop one short of 10 s. Unlike the common timer, the special one fires on reaching
  // its limit, with frame 600.
  b.f.Step(599);
  EXPECT_NEAR(b.clock().timeSpecialSkill, 599.f / 60.f, 1e-4f);
  b.f.Step();
  EXPECT_EQ(b.clock().timeSpecialSkill, 0.f) << "exactly 10 s fires";
}

TEST(BossTimers, ChargedSixSecondsInTheSpecialStartsFromZeroAndTheCommonAfterDischarge) {
  BossFight b(3);
  b.f.hud.spikes->SetActive(false);
  b.f.Seconds(6.0);
  const float common = b.clock().timeAddStoneSkill;
  EXPECT_NEAR(common, 6.f, 0.02f);
  // A leftover value, put there so that the reset to zero on charging can be seen.
  b.clock().timeSpecialSkill = 4.f;
  b.clock().SetAccumuChange(true);
  EXPECT_EQ(b.clock().timeSpecialSkill, 0.f);
  b.f.Seconds(5.0);
  EXPECT_NEAR(b.clock().timeSpecialSkill, 5.f, 0.02f);
  EXPECT_EQ(b.clock().timeAddStoneSkill, common) << "the common timer waits while charged";
  // Discharging resets the common timer alone; the special one keeps its 5 s and merely stops, to
  // be cleared at the next charge.
  b.clock().SetAccumuChange(false);
  EXPECT_EQ(b.clock().timeAddStoneSkill, 0.f);
  b.f.Seconds(1.0);
  EXPECT_NEAR(b.clock().timeAddStoneSkill, 1.f, 0.02f);
  EXPECT_NEAR(b.clock().timeSpecialSkill, 5.f, 0.02f) << "and the special one while not";
}

TEST(BossTimers, AFrozenBossCountsNothingAndAStunLastsTwoSecondsFromTheLastBlow) {
  BossFight b(3);
  b.f.hud.spikes->SetActive(false);
  b.f.Seconds(1.0);
  b.clock().DragonSwoon();
  // Read right after the stun, this value must stay the same to the last digit while the stun
  // lasts.
  const float at = b.clock().timeAddStoneSkill;
  eng::GameObject* effect = b.clock().swoonParticleObj.get();
  EXPECT_TRUE(effect->activeSelf());
  b.f.Seconds(1.0);
  EXPECT_TRUE(b.Model()->GetComponent<BossRig>()->stunShown());
  EXPECT_EQ(b.Model()->GetComponent<BossRig>()->eyesState(), "dizzy");
  // The second blow comes at 1.0 s, so the stun must last to 3.0 s. The check at 2.9 s would fail
  // if the first blow's two seconds still counted.
  b.clock().DragonSwoon();  // a second blow
  b.f.Seconds(1.9);
  EXPECT_TRUE(b.clock().dragonSwoon);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(b.clock().timeAddStoneSkill, at);
  b.f.Seconds(0.2);
  EXPECT_FALSE(b.clock().dragonSwoon);
  EXPECT_FALSE(effect->activeSelf()) << "the stun effect ends by itself";
  // About a tenth of a second has passed since the stun ended, and the timer goes on from where it
  // stopped.
  EXPECT_GT(b.clock().timeAddStoneSkill, at);
}

TEST(BossTimers, TurningCubesToStoneEverySevenSecondsDropsNoStones) {
  BossFight b(27);  // the pumpkin head
  b.f.hud.spikes->SetActive(false);
  eng::GameObject& icon = b.f.ui->skillStone_bomb->gameObject();
  // The waits add up to 6.9, 7.05, 9.25 and 14.1 s. The timer starts again when the skill fires,
  // so the second icon is due 7 s after the first.
  b.f.Seconds(6.9);
  EXPECT_FALSE(icon.activeSelf());
  b.f.Seconds(0.15);
  EXPECT_TRUE(icon.activeSelf()) << "the stone skill's icon falls at 7 s";
  b.f.Seconds(2.2);
  EXPECT_FALSE(icon.activeSelf()) << "and has turned its rows to stone";
  b.f.Seconds(4.85);
  EXPECT_TRUE(icon.activeSelf()) << "again at 14 s";
  // This boss's common skill turns rows to stone in place of the stone drop, so no falling stone
  // has been made in 14 s.
  EXPECT_TRUE(b.clock().stoneSkillPool.empty());
}

TEST(BossStones, ColumnsFromTheStartColumn) {
  // The columns go up in steps of two from the start. From -4 that gives -4, -2, 0 and 2, and
  // since the board ends at -3 the first one comes in at 3.
  EXPECT_EQ(DragonMove::StoneColumns(-3), (std::vector<int>{-3, -1, 1, 3}));
  EXPECT_EQ(DragonMove::StoneColumns(-4), (std::vector<int>{3, -2, 0, 2})) << "-4 stands for 3";
}

TEST(BossStones, ThreeSkillsWithEveryStoneInTheAirMakeTwelveAndLaterOnesReuse) {
  BossFight b(3, /*runSwitch=*/false);
  // No frame passes between the calls, so all earlier stones are still active and each call has to
  // make four new ones.
  for (int i = 0; i < 3; ++i) b.clock().StoneDownSkill();
  EXPECT_EQ(b.clock().stoneSkillPool.size(), 12u);
  EXPECT_EQ(b.Active(b.clock().stoneSkillPool), 12);
  const float top = b.f.PlayerPos().y + 7.f;
  std::set<int> columns;
  for (auto& s : b.clock().stoneSkillPool) {
    EXPECT_FLOAT_EQ(s->transform().position().y, top);
    columns.insert(int(s->transform().position().x));
  }
  // A start of -3 gives -3, -1, 1 and 3, and one of -4 gives 3, -2, 0 and 2. They share column 3,
  // so both together cover seven columns and not eight.
  EXPECT_TRUE(columns.size() == 4u || columns.size() == 7u) << "one start column or both";
  // A stone falls 0.1 a frame until 11 below the character (the still
  // character is hit by the ones that reach it, once it is not stunned).
  b.f.Seconds(7.0);
  // From 7 above to 11 below are 18 units, or 180 frames at 0.1 each. That is 3 s, so 7 s leave
  // ample time for waits before the fall.
  EXPECT_EQ(b.Active(b.clock().stoneSkillPool), 0);
  b.clock().StoneDownSkill();
  EXPECT_EQ(b.clock().stoneSkillPool.size(), 12u);
  EXPECT_EQ(b.Active(b.clock().stoneSkillPool), 4);
}

TEST(Spikes, OneUnitAboveLivesJustUnderOneKillsAndWithTheRunOffTheyStandStill) {
  struct Case {
    float above;
    bool kills;
  };
  // The limit is strict: a gap of exactly 1 is survived and 0.99 is not.
  for (Case c : {Case{1.f, false}, Case{0.99f, true}}) {
    SCOPED_TRACE(c.above);
    BossFight b(3, /*runSwitch=*/false);
    int deaths = 0;
    // Counts the deaths through the hub's signal, so a second kill would show as 2.
    b.f.hub->dieAudio.Connect(b.f.ui, [&deaths] { ++deaths; });
    eng::Transform& spikes = b.f.ui->stabParentObj->transform();
    spikes.SetPosition({0.f, b.f.PlayerPos().y + c.above, 0.f});
    // The gap is checked every half second, so 0.51 s covers exactly one check.
    b.f.Seconds(0.51);
    EXPECT_EQ(deaths, c.kills ? 1 : 0) << "at the next half-second check";
    // Long enough for three more checks, at 1.0, 1.5 and 2.0 s; the count stays at 1 only if they
    // stop after the kill.
    b.f.Seconds(1.5);
    EXPECT_EQ(deaths, c.kills ? 1 : 0) << "one kill; no check after it";
    EXPECT_FLOAT_EQ(spikes.position().y, b.f.PlayerPos().y + c.above) << "the run is off";
    EXPECT_NEAR(b.f.ui->stabParentObj->GetComponent<StabMoveDown>()->distanceStab_Charactor, c.above, 1e-5f);
  }
}

TEST(SkillOverlay, ShowsWhatTheSkillCostsInEachColour) {
  struct Case {
    int skill;
    std::array<const char*, 4> costs;  // "" for a colour it does not need
  };
  const Case cases[] = {{0, {"10/10", "10/10", "10/10", "10/10"}},
                        {1, {"5/5", "5/5", "5/5", "5/5"}},
                        {2, {"", "", "5/5", "5/5"}},
                        {3, {"5/5", "5/5", "", ""}}};
  BossFight b(3);
  ShowAtkBlack* show = b.f.bossParts.overlay->GetComponent<ShowAtkBlack>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill);
    // The overlay reads the chosen skill when it is switched on, so the number is set first and
    // the overlay is then turned off and on for each case.
    b.f.ui->nowSkillNum = c.skill;
    b.f.bossParts.overlay->SetActive(false);
    b.f.bossParts.overlay->SetActive(true);
    EXPECT_EQ(show->numSkill, c.skill);
    for (size_t i = 0; i < 4; ++i) {
      const bool shown = c.costs[i][0] != '\0';
      // The icon's parent is what gets hidden, so the icon and its number disappear together.
      EXPECT_EQ(show->colorIconArr[i]->transform().parent()->gameObject().activeSelf(), shown) << i;
      if (shown) EXPECT_EQ(show->colorNumArr[i]->text, c.costs[i]) << i;
    }
    // Exactly one of the four skill objects is shown; the one from the previous case must be off
    // again.
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(show->skillObjArr[k]->gameObject().activeSelf(), int(k) == c.skill);
  }
  // It plays out on unscaled time and closes itself.
  b.f.world.clock.timeScale = 0.f;
  // 170 frames are about 2.8 s of real time with the game time at a standstill; an overlay running
  // on scaled time would still be open.
  b.f.Step(170);
  EXPECT_FALSE(b.f.bossParts.overlay->activeSelf());
  b.f.world.clock.timeScale = 1.f;
}

TEST(BossLooks, TheModelFlinchesAndDies) {
  BossFight b(3);
  b.f.Seconds(1.5);
  ASSERT_TRUE(b.Model()->activeSelf()) << "a boss without an accumulator shows itself";
  b.clock().DamageShowAni();
  // The animator takes up the new state on the next frame, not within the call.
  b.f.Step();
  EXPECT_EQ(b.clock().monsterAniMy->currentState(), "Take Damage");
  // Dying cuts the flinch short: one frame later the state is already "Die".
  b.boss().SetBossDie();
  b.f.Step();
  EXPECT_EQ(b.clock().monsterAniMy->currentState(), "Die");
}

TEST(BossLooks, TheHeadFlashWarnsOfAHiddenBosssCommonSkill) {
  BossFight b(9);  // the giant spider charges hidden
  b.f.hud.spikes->SetActive(false);
  eng::SpriteRenderer* flash = b.clock().head_sprite.get();
  // The size at rest is kept because the flash enlarges the sprite and has to give back exactly
  // this scale, or repeated flashes would leave it altered.
  const glm::vec3 rest = flash->transform().localScale();
  // At exactly 7 s the common timer has not fired, so there is no flash yet; the two frames that
  // follow take it past the limit.
  b.f.Seconds(7.0);
  EXPECT_FALSE(flash->enabled());
  b.f.Step(2);
  EXPECT_TRUE(flash->enabled()) << "the common skill's warning";
  // The flash starts at its strongest, more than 1.4 times the size at rest and nearly opaque, and
  // is over 1.6 s later.
  EXPECT_GT(flash->transform().localScale().x, rest.x * 1.4f);
  EXPECT_GT(flash->color().a, 0.9f);
  b.f.Seconds(1.6);
  EXPECT_FALSE(flash->enabled());
  EXPECT_EQ(flash->transform().localScale(), rest);
}
