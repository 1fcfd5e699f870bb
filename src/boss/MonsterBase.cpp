/*
 * Loads a boss from the catalogue and runs its special skills. IntBase picks the entry the hub
 * names, passes its numbers to the hub and HUD, and makes the model whose animator the skills
 * trigger. The fireball skill goes through a delayed coroutine to CreatRotateBall, which fills the
 * slots of ballRotaterRealArr from the pool and sends the balls hopping to drawn cells. A ball's
 * JudgeBallFire is off during the hops and switched on at landing; once the ball is inactive
 * again, the pool can reuse it.
 */
#include "boss/MonsterBase.hpp"

#include "battle/UIDragon.hpp"
#include "boss/JudgeBallFire.hpp"
#include "core/MainParameter.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "player/PlayerMove.hpp"
#include "presentation/audioManagr.hpp"

namespace {
UIDragon* Ui() { return UIDragon::uiDragonInstance.get(); }

// Without a character this is the origin, so a launch still gets valid positions.
glm::vec3 PlayerFeet() {
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  return pm && pm->playerTrans ? pm->playerTrans->position() : glm::vec3(0.f);
}
}  // namespace

void MonsterBase::IntBase() {
  // The order must match the catalogue index, because the hub's monsterTypeland is used directly
  // as the position: 13 has to be skeeterYellow.
  monsterArr = {batRed,         batYellow,         batBlue,         spiderRed,          spiderYellow,
                spiderBlue,     scarecrowRed,      scarecrowYellow, scarecrowBlue,      spiderBigRed,
                spiderBigYellow, spiderBigBlue,    skeeterRed,      skeeterYellow,      skeeterBlue,
                masterRed,      masterYellow,      masterBlue,      cobraRed,           cobraYellow,
                cobraBlue,      eyeRed,            eyeYellow,       eyeBlue,            dragonRed,
                dragonYellow,   dragonBlue,        pumpkinRed,      pumpkinYellow,      pumpkinBlue,
                doubleBroadswordRed, doubleBroadswordYellow, doubleBroadswordBlue, pikemanRed, pikemanYellow,
                pikemanBlue,    master2Red,        master2Yellow,   master2Blue,        enchantressRed,
                enchantressYellow, enchantressBlue, warcraftRed,    warcraftYellow,     warcraftBlue};
  MainParameter* hub = MainParameter::parameterInstance.get();
  const int index = hub ? hub->monsterTypeland : 0;
  if (index < 0 || index >= int(monsterArr.size())) {
    eng::Debug::LogWarning("MonsterBase: no catalogue entry " + std::to_string(index) + " for " + gameObject().name);
    return;
  }
  // The entry goes first, so the HUD already holds the skin index when the parts of the new model
  // come to read it.
  MonsterTypeSet(monsterArr[size_t(index)]);
  InstantMonster();
}

// The HUD reads the health back and opens the accumulator bar, so both are
// set before it is told.
void MonsterBase::MonsterTypeSet(const MonsterType& monsterMy) {
  MainParameter* hub = MainParameter::parameterInstance.get();
  bloodMax = monsterMy.blood;
  if (hub) hub->clearCoinNum = monsterMy.coin;
  skill_Common = monsterMy.skillCommon;
  skill_MaxNum = monsterMy.skillEspecial;
  UIDragon* ui = Ui();
  if (!ui) return;
  ui->skinMonster_Index = BossCatalogue::SkinOf(hub ? hub->monsterTypeland : 0);
  ui->needAccumulatorBool = monsterMy.needAccumulator;
  ui->IntBloodNum_And_OtherSet();
  ui->SetBackMonsterAll(hub ? hub->nowLevelNum : 0);
}

void MonsterBase::InstantMonster() {
  if (!prefebObjMonster) {
    eng::Debug::LogWarning("MonsterBase: " + gameObject().name + " has no model");
    return;
  }
  eng::GameObject* model = world().Instantiate(prefebObjMonster, &transform());
  if (!model) return;
  monsterAni = model->GetComponent<eng::Animator>();
  // The HUD shows it.
  model->SetActive(false);
}

// The upper bound is exclusive; the max keeps the range from being empty, so a boss with
// skill_MaxNum 0 draws 0.
void MonsterBase::MonsterAtkSkill() { MonsterAtkSkill(world().random.Range(0, std::max(skill_MaxNum, 1))); }

// A draw of 1 after 1 gives 2, and 2 after 2 gives 0. Skill 0 may repeat, and since origenType
// starts at 0 the first draw passes unchanged.
int MonsterBase::NextSpecialSkill(int r, int lastSkill) {
  if (r == lastSkill && lastSkill != 0) r = (r + 1) % 3;
  return r;
}

void MonsterBase::MonsterAtkSkill(int r) {
  origenType = NextSpecialSkill(r, origenType);
  switch (origenType) {
    case 0: SkillRotateBall(); break;
    case 1: Skill_ChangeAllCubeStone(); break;
    case 2: Skill_LockCube(); break;
    default: break;
  }
}

void MonsterBase::SkillRotateBall() {
  StartCoroutine("WaitActiveObjTrue", WaitActiveObjTrue());
  if (monsterAni) monsterAni->SetTrigger("StoneDown");
  if (UIDragon* ui = Ui(); ui && ui->needAccumulatorBool) ui->ReduceAcc(kSkillDrain);
}

void MonsterBase::Skill_ChangeAllCubeStone() {
  UIDragon* ui = Ui();
  if (ui) ui->SetChangeStoneIcon();
  if (monsterAni) monsterAni->SetTrigger("BallFire");
  if (ui && ui->needAccumulatorBool) ui->ReduceAcc(kSkillDrain);
}

// Only special skills lock cubes, and only a charged boss uses them: the
// drain needs no test of the flag.
void MonsterBase::Skill_LockCube() {
  UIDragon* ui = Ui();
  if (ui) ui->SetChangeLockIcon();
  if (monsterAni) monsterAni->SetTrigger("LittleAtk");
  if (ui) ui->ReduceAcc(kSkillDrain);
}

void MonsterBase::SetBossDie() {
  if (monsterAni) monsterAni->SetTrigger("Die");
}

void MonsterBase::StopAttacks() {
  // The name must be the one SkillRotateBall starts the coroutine under, or a pending launch would
  // still happen.
  StopCoroutine("WaitActiveObjTrue");
  if (!ballRotateListAll) return;
  for (auto& ball : *ballRotateListAll)
    if (ball && ball->activeSelf()) ball->SetActive(false);
}

eng::Routine MonsterBase::WaitActiveObjTrue() {
  co_await eng::WaitSeconds(kBallWait);
  CreatRotateBall();
}

// Call it only once ballRotateListAll holds a list, since the new ball is pushed there unchecked.
// A null result leaves an empty slot, which MoveRotateBall skips.
eng::GameObject* MonsterBase::NewBall() {
  UIDragon* ui = Ui();
  if (!ui || !ui->rotateBallObj) {
    eng::Debug::LogWarning("MonsterBase: the battle controller has no fireball to make");
    return nullptr;
  }
  eng::GameObject* ball = world().Instantiate(ui->rotateBallObj, ui->skillMonsterPoolTrans.get());
  if (!ball) return nullptr;
  ball->SetActive(false);
  ballRotateListAll->push_back(ball);
  return ball;
}

void MonsterBase::CreatRotateBall() {
  if (!ballRotateListAll) {
    ballRotateListAll.emplace();
    ballRotaterRealArr.assign(size_t(maxCreat), {});
    for (auto& slot : ballRotaterRealArr) slot = NewBall();
  } else {
    PoolGet();
  }
  // The slots must be filled by now: RandomPosArr draws as many landing cells as
  // ballRotaterRealArr has entries.
  SetCallBack_StartMove();
  MoveRotateBall(RandomPosArr());
  if (audioManagr* a = audioManagr::anudioInstance.get()) a->PlayFightAudio(audioManagr::kFireball);
}

// The inactive balls of the pool in order, then new ones for what is left.
void MonsterBase::PoolGet() {
  ballRotaterRealArr.assign(size_t(maxCreat), {});
  size_t next = 0;
  for (auto& ball : *ballRotateListAll) {
    if (next == ballRotaterRealArr.size()) break;
    if (ball && !ball->activeSelf()) ballRotaterRealArr[next++] = ball;
  }
  // New balls are made only after the loop over the pool has ended, because NewBall appends to
  // that same list and would invalidate the iteration. With three balls in the pool and one still
  // circling, two are reused and a fourth is made.
  for (; next < ballRotaterRealArr.size(); ++next) ballRotaterRealArr[next] = NewBall();
}

// Neighbours in the cycle alternate between left and right, and three in a row fall in three
// different rows: start 4 with count 3 gives slots 4, 3, 0, in rows 2, 1, 0. The double remainder
// also keeps a negative start in range, -1 reading position 5.
std::vector<int> MonsterBase::LandingSlots(int start, int count) {
  static constexpr int kCycle[6] = {0, 5, 2, 1, 4, 3};
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(kCycle[((start + i) % 6 + 6) % 6]);
  return out;
}

// The character's x plays no part, as the halves are fixed columns. Slot 5 with column 1 and feet
// at y -10 gives x 1 and y -10 - 4.5 - 2 = -16.5; slot / 2 must stay an integer division.
glm::vec3 MonsterBase::LandingCell(int slot, int column, glm::vec3 p) {
  const bool left = slot % 2 == 0;
  const float x = float((left ? -3 : 0) + column);
  return {x, p.y - 4.5f - float(slot / 2), kBallZ};
}

std::vector<glm::vec3> MonsterBase::RandomPosArr() {
  const glm::vec3 p = PlayerFeet();
  std::vector<glm::vec3> out;
  for (int slot : LandingSlots(world().random.Range(0, 6), int(ballRotaterRealArr.size())))
    out.push_back(LandingCell(slot, world().random.Range(0, 3), p));
  return out;
}

void MonsterBase::SetCallBack_StartMove() {
  eng::Ref<MonsterBase> self(this);
  CallMoveOver = [self](int i) {
    if (self) self->RotateBallCallBack(i);
  };
}

void MonsterBase::MoveRotateBall(const std::vector<glm::vec3>& landing) {
  const glm::vec3 p = PlayerFeet();
  for (size_t i = 0; i < ballRotaterRealArr.size() && i < landing.size(); ++i) {
    eng::GameObject* ball = ballRotaterRealArr[i].get();
    if (!ball) continue;
    ball->transform().SetPosition({p.x, p.y + kBallHeight, kBallZ});
    // This has to come before the activation: an enabled judge would start circling in mid-air,
    // and disabling it on an active ball would run its OnDisable, which deactivates the ball
    // again.
    if (auto* judge = ball->GetComponent<JudgeBallFire>()) judge->SetEnabled(false);
    ball->SetActive(true);
    eng::Ref<MonsterBase> self(this);
    eng::Ref<eng::GameObject> mine(ball);
    const int index = int(i);
    eng::DOJump(ball->transform(), landing[i], 1.f, 2, kBallJumpSeconds).OnComplete([self, mine, index] {
      if (!self || !mine) return;
      const ObjectList& now = self->ballRotaterRealArr;
      // The index alone is not enough, because a later skill may have put another ball in this
      // slot; enabling that one would start its circle while it is still hopping.
      if (index < int(now.size()) && now[size_t(index)].get() == mine.get()) {
        if (self->CallMoveOver) self->CallMoveOver(index);
      } else if (auto* judge = mine->GetComponent<JudgeBallFire>()) {
        // A ball of an earlier skill, still in the air when the next one
        // took its slot, lands all the same.
        judge->SetEnabled(true);
      }
    });
  }
}

void MonsterBase::RotateBallCallBack(int i) {
  if (i < 0 || i >= int(ballRotaterRealArr.size()) || !ballRotaterRealArr[size_t(i)]) return;
  // Enabling runs JudgeStart through OnEnable, so the circling and the hit tests begin here, at
  // the landing point.
  if (auto* judge = ballRotaterRealArr[size_t(i)]->GetComponent<JudgeBallFire>()) judge->SetEnabled(true);
}
