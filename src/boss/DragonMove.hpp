#pragma once
// The boss's clock and model holder: sets up the level's boss, freezes it
// until the start tap and for two seconds after each hammer blow, switches it
// between its common and its special skills as the accumulator fills and
// empties, and makes its model flinch when it is hit.
#include <cstdint>

#include "platform/render/Animator.hpp"
#include "platform/scene/World.hpp"

class DragonMove : public eng::Component {
 public:
  static inline eng::Ref<DragonMove> dragon_MoveInstance;

  float timeAddStoneSkill = 0.f;  // seconds on the common-skill timer
  float timeSpecialSkill = 0.f;   // seconds on the special-skill timer
  eng::Ref<eng::Transform> skillMonsterParentTrans;  // parent of the falling stones
  // Frozen: from the start of the level until the start tap, and after a stun.
  bool dragonSwoon = true;
  eng::Ref<eng::GameObject> swoonParticleObj;
  int32_t monsterIndel = 0;  // the monster kind: catalogue index / 3
  eng::Ref<eng::Animator> monsterAniMy;
  bool accumulatorSuccess = false;  // charged
  eng::Ref<eng::GameObject> monsterMy;  // the boss model
  // Full health of the level's boss (1000 until an entry is loaded).
  int32_t bloodMax = 1000;

  static constexpr float kSwoonSeconds = 2.f;

  void Start() override;

  void SetAccumuChange(bool changeBool);
  void SetAniBase();
  int SetBossBlood() const { return bloodMax; }
  void DragonSwoon();
  void DamageShowAni();

 private:
  void MonsterActive();
  eng::Routine SetMonsterAni();
  eng::Routine DragonSwoonWait();
};
