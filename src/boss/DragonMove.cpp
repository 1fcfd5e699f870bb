#include "boss/DragonMove.hpp"

#include "battle/UIDragon.hpp"
#include "boss/BossCatalogue.hpp"
#include "core/MainParameter.hpp"

void DragonMove::Start() {
  dragon_MoveInstance = this;
  MonsterActive();
}

void DragonMove::MonsterActive() {
  MainParameter* hub = MainParameter::parameterInstance.get();
  const int index = hub ? hub->monsterTypeland : 0;
  monsterIndel = BossCatalogue::KindOf(index);
  UIDragon* ui = UIDragon::uiDragonInstance.get();
  // The entry's numbers go where the fight reads them before the HUD is told.
  if (const BossCatalogue::Entry* e = BossCatalogue::Find(index)) {
    bloodMax = e->type.blood;
    if (hub) hub->clearCoinNum = e->type.coin;
    if (ui) ui->needAccumulatorBool = e->type.needAccumulator;
  }
  if (ui) {
    ui->skinMonster_Index = BossCatalogue::SkinOf(index);
    ui->IntBloodNum_And_OtherSet();
    ui->SetBackMonsterAll(hub ? hub->nowLevelNum : 0);
  }
  StartCoroutine("SetMonsterAni", SetMonsterAni());
}

eng::Routine DragonMove::SetMonsterAni() {
  co_await eng::WaitSeconds(0.5f);
  SetAniBase();
}

void DragonMove::SetAniBase() {
  if (monsterAniMy) monsterMy = &monsterAniMy->gameObject();
  if (UIDragon* ui = UIDragon::uiDragonInstance.get()) ui->SetMonsterState();
}

void DragonMove::SetAccumuChange(bool changeBool) {
  accumulatorSuccess = changeBool;
  if (changeBool)
    timeSpecialSkill = 0.f;
  else
    timeAddStoneSkill = 0.f;
}

void DragonMove::DragonSwoon() {
  if (monsterAniMy) monsterAniMy->SetTrigger("Take Damage");
  if (swoonParticleObj) swoonParticleObj->SetActive(true);
  StartCoroutine("DragonSwoonWait", DragonSwoonWait());
}

eng::Routine DragonMove::DragonSwoonWait() {
  dragonSwoon = true;
  co_await eng::WaitSeconds(kSwoonSeconds);
  dragonSwoon = false;
}

void DragonMove::DamageShowAni() {
  if (monsterAniMy) monsterAniMy->SetTrigger("Take Damage");
}
