#pragma once
// The boss's clock. At the start of a level it activates the boss of the
// level's kind and lets it load its catalogue entry. While the run is on and
// the boss is not frozen it runs two timers: the common skill every 7 s while
// the boss is not charged, the special skills every 10 s while it is (the
// battle controller's accumulator switches it). It drops the falling stones,
// makes the boss flinch when hit, and freezes it for 2 s when the hammer
// stuns it. Frozen from the start until the start tap.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/Animator.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

class MonsterBase;

class DragonMove : public eng::Component {
 public:
  using SkillFuc = std::function<void()>;
  using ObjectList = std::vector<eng::Ref<eng::GameObject>>;

  static inline eng::Ref<DragonMove> dragon_MoveInstance;

  float timeAddStoneSkill = 0.f;  // seconds on the common-skill timer
  float timeSpecialSkill = 0.f;   // seconds on the special-skill timer
  eng::Ref<eng::Transform> skillMonsterParentTrans;  // parent of the falling stones
  ObjectList stoneSkillPool;
  eng::Template stoneObjPrefeb;  // a falling stone
  // Frozen: from the start of the level until the start tap, and after a stun.
  bool dragonSwoon = true;
  eng::Ref<eng::GameObject> swoonParticleObj;  // the stun effect; it ends by itself
  eng::Ref<MonsterBase> baseMy;                // the level's boss
  std::vector<eng::Ref<MonsterBase>> baseArr;  // the 15 bosses, by monster kind
  int32_t monsterIndel = 0;                    // the monster kind: catalogue index / 3
  eng::Ref<eng::Animator> monsterAniMy;
  bool accumulatorSuccess = false;  // charged
  eng::Ref<eng::GameObject> monsterMy;  // the boss model
  // Flashes before a common skill of a boss with an accumulator; its resting
  // scale and opacity are where the flash ends.
  eng::Ref<eng::SpriteRenderer> head_sprite;
  SkillFuc SkillFuncCommon;

  static constexpr float kCommonSeconds = 7.f;    // the common skill, on the first frame past it
  static constexpr float kSpecialSeconds = 10.f;  // the special skill, on reaching it
  static constexpr float kSwoonSeconds = 2.f;
  static constexpr float kFlashSeconds = 1.5f;
  static constexpr float kFlashScale = 1.5f;
  static constexpr int kStones = 4;
  static constexpr float kStoneHeight = 7.f;  // stones start this far above the character
  static constexpr float kStoneZ = -0.6f;

  void Start() override;
  void Update() override;

  void SetAccumuChange(bool changeBool);
  void SetAniBase();
  int SetBossBlood();
  void StoneDownSkill();
  // The four stone columns for a start column s of −4 or −3: every other
  // column from s, −4 standing for 3.
  static std::vector<int> StoneColumns(int s);
  void DragonSwoon();
  void DamageShowAni();
  // The boss is beaten: none of its attacks goes on, none still to come
  // starts; its stones vanish and its fireballs go back to the pool.
  void StopAttacks();
  // Runs the timers by one frame of dt seconds (the frame does it).
  void TimeSpecialSkill(float dt);
  void TimeAddCommon(float dt);

 private:
  void MonsterActive();
  void IntSetCommonSkill(int skillNum);
  eng::Routine SetMonsterAni();
  void NeedAccumulatorEffect();
  void Growl();  // the boss's skill sound
  eng::GameObject* GetStonePool(int indexNum);
  eng::Routine DragonSwoonWait();
};
