// The boss's health: drilled groups' flying numbers, combos of chain clears,
// the bar, the loss texts, and the win.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BattleFixture.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/Scenes.hpp"

namespace {

using battletest::BattleFixture;

void Scenes() {
  if (!eng::World::HasScene("WinSceneNew")) RegisterAllScenes();
}

// A fight on a floor of stone, the character standing on it.
void Floor(BattleFixture& f) {
  f.Row("SSSSSSS", 0);
  f.PlacePlayer(0, 1);
  f.Start();
}

int Count(const std::vector<std::string>& log, const std::string& m) { return int(std::count(log.begin(), log.end(), m)); }

TEST(Health, ADrilledGroupHurtsTheBossTenPerCube1point4SecondsLaterThroughANumberOfItsColoursKind) {
  struct Case {
    int colour;
    bool head;  // red and blue groups throw head numbers, yellow and green magic ones
  };
  for (Case c : {Case{0, true}, Case{2, true}, Case{1, false}, Case{3, false}}) {
    SCOPED_TRACE(c.colour);
    BattleFixture f;
    Floor(f);
    const int full = f.ui->bloodBossNow;
    ASSERT_EQ(full, 1000) << "level 0's boss";
    f.hub->SetScoreNum(6, c.colour);
    const auto& kind = c.head ? f.ui->poolHeadAtkObj : f.ui->poolmagicAtkObj;
    const auto& other = c.head ? f.ui->poolmagicAtkObj : f.ui->poolHeadAtkObj;
    f.Seconds(0.65);
    EXPECT_EQ(f.ActiveCount(kind), 0) << "it waits 0.7 s first";
    f.Seconds(0.1);
    EXPECT_EQ(f.ActiveCount(kind), 1);
    EXPECT_EQ(f.ActiveCount(other), 0);
    f.Seconds(0.55);  // 1.3 s
    EXPECT_EQ(f.ui->bloodBossNow, full);
    f.Seconds(0.15);  // 1.45 s
    EXPECT_EQ(f.ui->bloodBossNow, full - 60);
    EXPECT_EQ(f.ActiveCount(kind), 0) << "back in its pool";
    EXPECT_EQ(f.ui->bloodBossNum_Text->text, "940/1000");
  }
}

// Four numbers of one kind in flight at once: the pool of three grows and
// every hit lands.
TEST(Health, DamageIsNeverLostWhenEveryNumberOfAKindIsInFlight) {
  BattleFixture f;
  Floor(f);
  for (int i = 0; i < 4; ++i) f.ui->PlayHitDamegeControl(25);
  EXPECT_EQ(f.ActiveCount(f.ui->poolHeadAtkObj), 4);
  EXPECT_EQ(f.ui->poolHeadAtkObj.size(), 4u);
  f.Seconds(0.8);
  EXPECT_EQ(f.HealthLost(), 100);
  EXPECT_EQ(f.ActiveCount(f.ui->poolHeadAtkObj), 0);
}

TEST(Health, ACombo2SecondsAfterItsLastChainClearPaysTwiceClearsTimesCubesAtMost500) {
  struct Case {
    std::vector<int> clears;  // cubes of each chain clear, 0.5 s apart
    int damage;
  };
  const Case cases[] = {
      {{4}, 8},
      {{4, 5}, 36},
      {{12, 12, 12, 12, 12}, 500},  // 600 capped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    BattleFixture f;
    Floor(f);
    for (size_t i = 0; i < c.clears.size(); ++i) {
      if (i) f.Seconds(0.5);
      f.hub->MainConBom(c.clears[i]);
    }
    EXPECT_TRUE(f.ui->comboOpen);
    EXPECT_EQ(f.ui->combomText->text, "Combo ! \nx" + std::to_string(c.clears.size()));
    EXPECT_TRUE(f.ui->combomText->enabled()) << "the count pops";
    f.Seconds(1.95);
    EXPECT_EQ(f.HealthLost(), 0);
    f.Seconds(0.1);
    EXPECT_EQ(f.HealthLost(), c.damage);
    EXPECT_EQ(f.ui->comboNumDamage, c.damage);
    EXPECT_EQ(f.ui->combomDamageText->text, "连击伤害\n-" + std::to_string(c.damage));
    EXPECT_FALSE(f.ui->comboOpen);
    f.Seconds(3.0);
    EXPECT_EQ(f.HealthLost(), c.damage) << "a combo pays once";
  }
}

TEST(Health, TheBarShortensFromItsRightEndOverItsWholeLine) {
  BattleFixture f;
  Floor(f);
  struct Case {
    int now, full;
    float offset;
  };
  for (Case c : {Case{1000, 1000, 0.f}, Case{500, 1000, -500.f}, Case{0, 1000, -1000.f}, Case{750, 1000, -250.f}}) {
    f.ui->SetUIBossHpSlider(c.now, c.full);
    f.Seconds(0.55);
    EXPECT_NEAR(f.ui->bloodBossRect->offsetMax().x, c.offset, 0.01f) << c.now;
    EXPECT_EQ(f.ui->bloodBossNum_Text->text, std::to_string(c.now) + "/" + std::to_string(c.full));
  }
}

TEST(Health, LossTextsShowEachHitAndAreReusedOnceTheirFadeIsOver) {
  BattleFixture f;
  Floor(f);
  for (int i = 1; i <= 4; ++i) f.ui->ReduceBossBlood(i);
  ASSERT_EQ(f.ui->bloodBossReduceObjArr.size(), 4u);
  std::vector<std::string> shown;
  for (auto& t : f.ui->bloodBossReduceObjArr) {
    EXPECT_TRUE(t->gameObject().activeSelf());
    shown.push_back(t->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"-1", "-2", "-3", "-4"}));
  f.Seconds(0.6);
  for (auto& t : f.ui->bloodBossReduceObjArr) EXPECT_FALSE(t->gameObject().activeSelf());
  for (int i = 0; i < 4; ++i) f.ui->ReduceBossBlood(5);
  EXPECT_EQ(f.ui->bloodBossReduceObjArr.size(), 4u) << "the four are used again";
  EXPECT_EQ(f.ui->bloodBossReduceObjArr[0]->alpha(), 1.f) << "its opacity came back";
}

TEST(Health, AHitBeyondTheHealthLeftShowsInFullAndWinsOnce) {
  Scenes();
  BattleFixture f;
  Floor(f);
  f.ui->bloodBossNow = 50;
  eng::Debug::Take();
  f.ui->ReduceBossBlood(200);
  EXPECT_EQ(f.ui->bloodBossNow, 0);
  EXPECT_EQ(f.ui->bloodBossReduceObjArr[0]->text, "-200");
  EXPECT_TRUE(f.ui->winStarted);
  EXPECT_FALSE(f.hub->gameStateOpen) << "the win switches the run off";
  EXPECT_TRUE(f.ui->vicParticle->activeSelf());
  f.ui->ReduceBossBlood(30);
  f.ui->PlayHitDamegeControl(10);
  f.Seconds(1.0);
  EXPECT_EQ(Count(eng::Debug::Take(), "游戏结束"), 1);
  EXPECT_FALSE(f.ui->bloodBossReduceObjArr[0]->gameObject().activeSelf()) << "later hits show nothing";
  f.Seconds(5.5);  // 4 s, then the fade
  EXPECT_EQ(f.world.sceneName(), "WinSceneNew");
}

// The win clears the column around the character: five rows below it to ten above.
TEST(Health, TheWinEmptiesTheRowsAroundTheCharacter) {
  BattleFixture f({.stillPlayer = true});
  for (int y = 12; y <= 32; ++y) f.Row("RYBGRYB", y);
  f.Start();
  f.PlacePlayer(0, 20.4f);
  f.ui->ItemChangedestroy();
  for (int y = 12; y <= 32; ++y) EXPECT_EQ(f.RowText(y), y >= 15 && y <= 30 ? "......." : "RYBGRYB") << y;
}

// The character lies dead when the boss's health runs out: the boss falls as
// soon as the revived character's run is on again.
TEST(Health, ABossThatFallsWhileTheCharacterIsDeadIsDefeatedWhenTheRunIsOnAgain) {
  BattleFixture f;
  Floor(f);
  f.ui->bloodBossNow = 30;
  f.player->CharactorDie();
  ASSERT_TRUE(f.ui->ui_ReplayWindow->activeSelf());
  f.ui->ReduceBossBlood(100);
  EXPECT_EQ(f.ui->bloodBossNow, 0);
  EXPECT_FALSE(f.ui->winStarted) << "no win while the run is off";
  f.player->VideoRePlay();  // no advert here: revived at once
  EXPECT_TRUE(f.ui->mask_Star->activeSelf());
  EXPECT_FALSE(f.ui->winStarted);
  f.ui->TouchGameStar();
  EXPECT_TRUE(f.ui->winStarted);
  EXPECT_FALSE(f.hub->gameStateOpen);
}

// Never revived (the revival is given up): the level is lost, not won.
TEST(Health, ABossThatFallsWhileTheCharacterIsDeadAndNeverRevivedLeavesTheLevelLost) {
  Scenes();
  BattleFixture f;
  Floor(f);
  f.ui->bloodBossNow = 30;
  f.player->CharactorDie();
  f.ui->ReduceBossBlood(100);
  eng::GameObject* giveUp = f.ui->ui_ReplayWindow->FindChild("Card/giveup");
  ASSERT_NE(giveUp, nullptr);
  giveUp->GetComponent<eng::Button>()->Click();
  EXPECT_FALSE(f.ui->ui_ReplayWindow->activeSelf());
  eng::Ref<UIDragon> ui(f.ui);  // gone with the game scene once the loss scene loads
  f.Seconds(4.0);
  EXPECT_FALSE(ui && ui->winStarted);
  EXPECT_NE(f.world.sceneName(), "WinSceneNew");
  EXPECT_NE(f.world.pendingScene(), "WinSceneNew");
  EXPECT_TRUE(f.world.sceneName() == "LoseDragon" || f.world.pendingScene() == "LoseDragon")
      << "the loss scene is loaded";
}

}  // namespace
