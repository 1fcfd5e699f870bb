/*
 * Times the boss's attacks and carries out the falling stones and the stun. Start picks the
 * level's boss, binds its common skill to SkillFuncCommon and, after a short wait, takes over its
 * animator. Update then feeds the frame time to both timers, and accumulatorSuccess decides which
 * of them counts. dragonSwoon stops both and starts out true, so nothing is timed until it is
 * cleared. Other components reach this one through dragon_MoveInstance.
 */
#include "boss/DragonMove.hpp"

#include "battle/UIDragon.hpp"
#include "boss/BossCatalogue.hpp"
#include "boss/MonsterBase.hpp"
#include "core/MainParameter.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "player/PlayerMove.hpp"
#include "presentation/audioManagr.hpp"

namespace {
// Frame times add up in floats: 420 frames of 1/60 s are 7 s give or take a
// few millionths. Within this of a limit the time is the limit itself, so
// exactly 7 s never fires the common skill and exactly 10 s fires the special.
constexpr float kSameTime = 1e-3f;
}  // namespace

void DragonMove::Start() {
  dragon_MoveInstance = this;
  stoneSkillPool.clear();
  MonsterActive();
}

void DragonMove::Update() {
  MainParameter* hub = MainParameter::parameterInstance.get();
  // The timers are skipped rather than reset, so after a stun they go on from where they stood.
  if (dragonSwoon || !hub || !hub->gameStateOpen) return;
  const float dt = world().clock.deltaTime();
  TimeSpecialSkill(dt);
  TimeAddCommon(dt);
}

void DragonMove::MonsterActive() {
  MainParameter* hub = MainParameter::parameterInstance.get();
  const int index = hub ? hub->monsterTypeland : 0;
  monsterIndel = BossCatalogue::KindOf(index);
  // Returning here leaves the common skill unbound; the timer calls it only if it is set.
  if (monsterIndel < 0 || monsterIndel >= int(baseArr.size()) || !baseArr[size_t(monsterIndel)]) {
    eng::Debug::LogWarning("DragonMove: no boss of kind " + std::to_string(monsterIndel) + " (catalogue index " +
                           std::to_string(index) + ")");
    return;
  }
  baseMy = baseArr[size_t(monsterIndel)];
  baseMy->gameObject().SetActive(true);
  baseMy->IntBase();
  StartCoroutine("SetMonsterAni", SetMonsterAni());
  // Comes after IntBase because the boss's catalogue entry, loaded there, decides its common
  // skill.
  IntSetCommonSkill(baseMy->skill_Common);
}

void DragonMove::IntSetCommonSkill(int skillNum) {
  // The callbacks hold Refs and test them when called, since the boss may be gone by then. They
  // keep the boss of this moment: a change of baseMy needs a new binding.
  eng::Ref<DragonMove> self(this);
  eng::Ref<MonsterBase> base = baseMy;
  switch (skillNum) {
    case 0: SkillFuncCommon = [self] { if (self) self->StoneDownSkill(); }; break;
    case 1: SkillFuncCommon = [base] { if (base) base->SkillRotateBall(); }; break;
    case 2: SkillFuncCommon = [base] { if (base) base->Skill_ChangeAllCubeStone(); }; break;
    default: SkillFuncCommon = nullptr; break;
  }
}

eng::Routine DragonMove::SetMonsterAni() {
  // Until this wait is over monsterAniMy may still be empty, which is why each trigger is set
  // behind a check.
  co_await eng::WaitSeconds(0.5f);
  SetAniBase();
}

void DragonMove::SetAniBase() {
  if (baseMy) monsterAniMy = baseMy->monsterAni;
  monsterMy = monsterAniMy ? &monsterAniMy->gameObject() : nullptr;
  if (UIDragon* ui = UIDragon::uiDragonInstance.get()) ui->SetMonsterState();
}

int DragonMove::SetBossBlood() { return baseMy ? baseMy->GetBloodMAX() : 0; }

// Zeroes the timer that is about to run, so each phase starts from nothing: 5 s gathered towards a
// common skill are lost once the boss is charged. Repeating the same value restarts the count.
void DragonMove::SetAccumuChange(bool changeBool) {
  accumulatorSuccess = changeBool;
  if (changeBool)
    timeSpecialSkill = 0.f;
  else
    timeAddStoneSkill = 0.f;
}

void DragonMove::TimeAddCommon(float dt) {
  if (accumulatorSuccess) return;
  timeAddStoneSkill += dt;
  // At 60 frames a second, frame 420 lands on 7 s and does not fire; frame 421, at about 7.017 s,
  // does.
  if (timeAddStoneSkill > kCommonSeconds + kSameTime) {
    NeedAccumulatorEffect();
    Growl();
    if (SkillFuncCommon) SkillFuncCommon();
    timeAddStoneSkill = 0.f;
  }
}

void DragonMove::TimeSpecialSkill(float dt) {
  if (!accumulatorSuccess) return;
  timeSpecialSkill += dt;
  // The tolerance is subtracted here, so frame 600 fires even if the sum comes to slightly under
  // 10 s.
  if (timeSpecialSkill >= kSpecialSeconds - kSameTime) {
    timeSpecialSkill = 0.f;
    Growl();
    if (baseMy) baseMy->MonsterAtkSkill();
  }
}

// Each skill the boss launches is heard first.
void DragonMove::Growl() {
  if (audioManagr* a = audioManagr::anudioInstance.get()) a->PlayFightAudio(audioManagr::kBossSkill);
}

// A boss with an accumulator hides while it charges: the flash warns of its
// coming skill where its head would be.
void DragonMove::NeedAccumulatorEffect() {
  UIDragon* ui = UIDragon::uiDragonInstance.get();
  eng::SpriteRenderer* flash = head_sprite.get();
  if (!ui || !ui->needAccumulatorBool || !flash) return;
  flash->SetEnabled(true);
  eng::Transform& t = flash->transform();
  // The flash shrinks from kFlashScale to the scale it has now, so it must be at rest when this is
  // called. Its 1.5 s are over well before the next common skill, at least 7 s later.
  eng::DOScale(t, t.localScale(), kFlashSeconds).From(glm::vec3(kFlashScale));
  eng::Ref<eng::SpriteRenderer> ref(flash);
  eng::DOFade(*flash, flash->color().a, kFlashSeconds).From(1.f).OnComplete([ref] {
    if (ref) ref->SetEnabled(false);
  });
}

// A start of -4 gives 3, -2, 0, 2 and a start of -3 gives -3, -1, 1, 3, so the columns are
// distinct and stay within -3 to 3.
std::vector<int> DragonMove::StoneColumns(int s) {
  std::vector<int> out;
  for (int b = 0; b < kStones; ++b) {
    const int x = s + 2 * b;
    out.push_back(x == -4 ? 3 : x);
  }
  return out;
}

void DragonMove::StoneDownSkill() {
  if (monsterAniMy) monsterAniMy->SetTrigger("StoneDown");
  const int s = world().random.Range(-4, -2);
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  const glm::vec3 p = pm && pm->playerTrans ? pm->playerTrans->position() : glm::vec3(0.f);
  for (int x : StoneColumns(s)) {
    eng::GameObject* stone = nullptr;
    // Takes the first inactive stone. Each is activated before the next column is served, so one
    // stone can't be picked twice; the pool grows only when all are in use.
    for (size_t i = 0; i < stoneSkillPool.size() && !stone; ++i) stone = GetStonePool(int(i));
    if (!stone) {
      if (!stoneObjPrefeb) {
        eng::Debug::LogWarning("DragonMove: no falling stone to make");
        return;
      }
      stone = world().Instantiate(stoneObjPrefeb, skillMonsterParentTrans.get());
      if (!stone) return;
      stone->SetActive(false);
      stoneSkillPool.push_back(stone);
    }
    stone->transform().SetPosition({float(x), p.y + kStoneHeight, kStoneZ});
    stone->SetActive(true);
  }
}

eng::GameObject* DragonMove::GetStonePool(int indexNum) {
  if (indexNum < 0 || indexNum >= int(stoneSkillPool.size())) return nullptr;
  eng::GameObject* stone = stoneSkillPool[size_t(indexNum)].get();
  // Looks at the stone's own switch, so a stone hidden only through its parent still counts as in
  // use.
  return stone && !stone->activeSelf() ? stone : nullptr;
}

void DragonMove::DragonSwoon() {
  if (monsterAniMy) monsterAniMy->SetTrigger("Take Damage");
  if (swoonParticleObj) swoonParticleObj->SetActive(true);
  // Without this, an earlier wait would end a later stun too soon: with stuns at 0 and 1.5 s the
  // boss would thaw at 2 s instead of 3.5 s.
  StopCoroutine("DragonSwoonWait");
  StartCoroutine("DragonSwoonWait", DragonSwoonWait());
}

eng::Routine DragonMove::DragonSwoonWait() {
  dragonSwoon = true;
  co_await eng::WaitSeconds(kSwoonSeconds);
  dragonSwoon = false;
}

void DragonMove::StopAttacks() {
  // Switching off the parent hides the stones in the air and any made under it afterwards.
  if (skillMonsterParentTrans) skillMonsterParentTrans->gameObject().SetActive(false);
  if (baseMy) baseMy->StopAttacks();
}

void DragonMove::DamageShowAni() {
  if (monsterAniMy) monsterAniMy->SetTrigger("Take Damage");
}
