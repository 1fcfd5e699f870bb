#include "player/PlayerMove.hpp"

#include <cmath>

#include "board/AirBaseFunc.hpp"
#include "board/CubeBase.hpp"
#include "board/DownManage.hpp"
#include "board/EffectTool.hpp"
#include "core/MainParameter.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/ui/SceneFade.hpp"
#include "player/CharactorControl.hpp"

namespace {
using grid::kLeft;
using grid::kRight;
using grid::kDown;

AirBaseFunc& Air() { return *AirBaseFunc::airFuncInstance; }
bool IsAir(const CubeBase* c) { return c && c->colorMy == COLOR_TYPE::Air; }
}  // namespace

void PlayerMove::Awake() {
  playMoveInstance = this;
  playerTrans = &transform();
  ListenToHub();
  rayrodeMy = GetComponent<RayRode>();
  targetList.clear();
  targetMyVec2 = {-10.f, -10.f};
}

// A character placed above the column drops onto it.
void PlayerMove::Start() { DownMovePlayer(); }

void PlayerMove::ListenToHub() {
  MainParameter::RegisterPlayer(this, this);
  MainParameter* hub = MainParameter::parameterInstance.get();
  if (!hub) return;
  hub->footingChanged.DisconnectAll(this);
  hub->footingChanged.Connect(this, &PlayerMove::DownMovePlayer);
}

bool PlayerMove::FeetPosition(glm::vec3& out) const {
  if (!playerTrans) return false;
  out = playerTrans->position();
  return true;
}

glm::vec2 PlayerMove::pos2() const {
  glm::vec3 p = transform().position();
  return {p.x, p.y};
}

bool PlayerMove::DistanceMyTargetOver(glm::vec2 a, glm::vec2 b) { return glm::distance(a, b) < 0.2f; }
bool PlayerMove::DistanceMyTargetOver(float a, float b) { return std::fabs(a - b) < 0.2f; }

// ---- route following ----

void PlayerMove::SetTarget(const std::vector<RayRode::DirStruct>& dirTargetList) {
  if (dirTargetList.empty()) return;
  targetList = dirTargetList;
  nowCount_Move = -1;
  SetCubeDes_MovePos();
  targetMyVec2 = {-10.f, -10.f};
  ReadRodeDir();
  rodeOver = false;
}

void PlayerMove::SetCubeDes_MovePos() {
  JudgeUpDirClearFirstPoint();
  if (!isHitCube_Move || targetList.empty()) return;
  // The drill step points at the cube; the character stands beside it.
  RayRode::DirStruct& last = targetList.back();
  switch (last.dirNext) {
    case RayRode::dirDown: last.targetPos.y += 1.f; break;
    case RayRode::dirRight: last.targetPos.x -= 1.f; break;
    case RayRode::dirLeft: last.targetPos.x += 1.f; break;
    default: break;
  }
}

void PlayerMove::JudgeUpDirClearFirstPoint() {
  // A climb starts in the character's own cell.
  if (!targetList.empty() && DistanceMyTargetOver(targetList.front().targetPos, cellCentre()))
    targetList.erase(targetList.begin());
}

void PlayerMove::ReadRodeDir() {
  if (targetList.empty()) return;
  ++nowCount_Move;
  if (JudgeSwoon()) return;
  if (nowCount_Move >= int(targetList.size())) {
    if (SetAtkCube()) return;
    if (charaControlMy) charaControlMy->LookIdel();
    return;
  }
  const RayRode::DirStruct S = targetList[size_t(nowCount_Move)];
  myNextDir = S.dirNext;
  if (targetMyVec2 == S.targetPos) {
    // Already standing where this (shifted drill) step leads. As the last
    // step, its drill ends the route, and no step is left to go, as after a
    // route's last move.
    if (nowCount_Move + 1 == int(targetList.size())) nowCount_Move = int(targetList.size());
    SetAtkCube();
    return;
  }
  targetMyVec2 = S.targetPos;
  switch (S.dirNext) {
    case RayRode::dirLeft:
    case RayRode::dirRight:
      Left_RightMovePlayer(S.dirNext == RayRode::dirLeft);
      if (stateMy == CubeState::static_My) {
        // The way is blocked (a cube came into it since the search): the
        // route stops here. After a climb's jump the character is in the air
        // above its old cell, so it is at rest only once it has fallen back;
        // and the next tap's search must not wait for a jump that is over.
        RayRode::over_Jump = true;
        DownMovePlayer();
      }
      break;
    case RayRode::dirUp:
      if (charaControlMy) charaControlMy->JumpButton();
      RayRode::over_Jump = false;
      break;
    case RayRode::dirDown: DownMovePlayer(); break;
    default: break;
  }
}

bool PlayerMove::SetAtkCube() {
  if (!isHitCube_Move) return false;
  isHitCube_Move = false;
  if (targetList.empty() || !charaControlMy) return false;
  switch (targetList.back().dirNext) {
    case RayRode::dirDown: charaControlMy->AtkDownNotDown(); return true;
    case RayRode::dirRight: charaControlMy->AtkLeft_Right(false); return true;
    case RayRode::dirLeft: charaControlMy->AtkLeft_Right(true); return true;
    default: return false;
  }
}

void PlayerMove::SetOverTarget() {
  targetList.clear();
  isHitCube_Move = false;
}

void PlayerMove::JudgeAndSetMovePos() {
  // A new search is waiting: the old route is not continued.
  if (RayRode::over_Jump && rodeOver) return;
  if (DistanceMyTargetOver(cellCentre(), targetMyVec2))
    ReadRodeDir();
  else
    RayRode::over_Jump = true;  // the step's point was not reached: the route is dropped
}

// ---- walking ----

void PlayerMove::Left_RightMovePlayer(bool dir_left) {
  if (stateMy != CubeState::static_My) return;
  CubeBase* A = EffectTool::RayDir(pos2(), dir_left ? kLeft : kRight, 1.f);
  A = Air().HitAirSetNull(A, true);  // a skill cube in the way is collected
  if (A) return;
  if (charaControlMy) {
    if (dir_left)
      charaControlMy->MoveLeft();
    else
      charaControlMy->MoveRight();
  }
  stateMy = CubeState::down_My;
  RayRode::over_X = false;
  StartCoroutine(CubeMoveLeft_RightFunc(dir_left));
}

eng::Routine PlayerMove::CubeMoveLeft_RightFunc(bool isLeft) {
  const float k = isLeft ? 1.f : -1.f;
  targetXpos = transform().position().x - k;
  while (true) {
    glm::vec3 p = transform().position();
    const float a = std::fabs(p.x - targetXpos);
    if (a < 0.4f && !rodeOver)
      JudgeRayLeft_Right(nullptr, isLeft);
    else if (a < 0.6f && !rodeOver && stateMy == CubeState::downJudge)
      stateMy = CubeState::down_My;  // half a cell on: ready to decide for the next cell
    if (rodeOver && stateMy != CubeState::downJudge && RayRode::over_Jump) {
      // A new tap: end the walk on the cell being entered.
      stateMy = CubeState::downJudge;
      if (a > 1.f) targetXpos += k;
    }
    if (a <= 0.2f) {
      transform().SetPosition({targetXpos, p.y, kRestZ});
      if (charaControlMy) charaControlMy->SetIdleAni();
      stateMy = CubeState::static_My;
      RayRode::over_Jump = true;
      if (rodeOver) DownMovePlayer();
      RayRode::over_X = true;
      JudgeAndSetMovePos();
      DownMovePlayer();
      co_return;
    }
    if (p.x > -3.5f && p.x < 3.5f)
      transform().SetPosition(p + glm::vec3(-k, 0.f, 0.f) * (eng::DeltaTime() * kMoveSpeed));
    co_await eng::NextFrame();
  }
}

void PlayerMove::JudgeRayLeft_Right(CubeBase* tempCube, bool left_Dir) {
  if (stateMy == CubeState::static_My || stateMy == CubeState::downJudge) return;
  if (std::fabs(targetXpos - targetMyVec2.x) >= 0.2f) {
    // Not yet at the step's column: go on by one cell if the way is free and
    // the floor goes on, never past the outer columns.
    const float s = left_Dir ? -1.f : 1.f;
    if (!tempCube) tempCube = EffectTool::RayDir(pos2(), {s, 0.f}, 1.f);
    if (IsAir(tempCube)) {
      tempCube = Air().DesAirCube(tempCube);
      stateMy = CubeState::downJudge;
    }
    if (!tempCube && EffectTool::RayDir(pos2(), kDown, 1.f) && targetXpos > grid::kMinX && targetXpos < grid::kMaxX) targetXpos += s;
  }
  stateMy = CubeState::downJudge;
}

// ---- falling ----

void PlayerMove::DownMovePlayer() {
  if (stateMy != CubeState::static_My) return;
  // In the air: a fall now would fight the jump for the character's height.
  // The jump's landing judges the footing instead.
  if (charaControlMy && charaControlMy->Jumping()) return;
  CubeBase* B = EffectTool::RayDir(pos2(), kDown, 1.f);
  const bool air = IsAir(B);
  if (air) Air().DesAirCube(B);
  bool delay = false;
  if (!B || air || B->stateMy == CubeState::destroy_My) {
    delay = false;
  } else if (B->stateMy == CubeState::down_My || B->stateMy == CubeState::downJudge ||
             B->stateMy == CubeState::Rockdown) {
    // The floor is falling (committed to its next cell or not) or shaking:
    // follow it after a while. Taken for a floor, it would leave the
    // character standing on nothing once it is gone.
    delay = true;
  } else {
    return;
  }
  stateMy = CubeState::down_My;
  // By name: a fall started while the last one is still settling onto its
  // cell (the character is already at rest then, and its floor may be drilled)
  // replaces it, so that only one fall moves the character.
  StartCoroutine("CubeMoveFunc", CubeMoveFunc(delay));
}

eng::Routine PlayerMove::CubeMoveFunc(bool delaybool) {
  RayRode::over_Y = false;
  if (delaybool) co_await eng::WaitSeconds(kShakyFloorDelay);
  targetYpos = grid::RoundHalfEven(transform().position().y) - 1.f;
  while (true) {
    glm::vec3 p = transform().position();
    const float a = std::fabs(p.y - targetYpos);
    if (a < 0.4f)
      JudgeRayFire(nullptr);
    else if (a <= 0.6f && stateMy == CubeState::downJudge)
      stateMy = CubeState::down_My;
    if (targetYpos < p.y) {
      transform().SetPosition(p - glm::vec3(0.f, eng::DeltaTime() * kMoveSpeed, 0.f));
    } else if (stateMy != CubeState::down_My) {
      transform().SetPosition({p.x, targetYpos, kRestZ});
      stateMy = CubeState::static_My;
      RayRode::over_Y = true;
      JudgeAndSetMovePos();
      DownMovePlayer();
      co_return;
    }
    // Otherwise: arrived but nothing decided yet (the cube below is unsettled); wait.
    co_await eng::NextFrame();
  }
}

void PlayerMove::JudgeRayFire(CubeBase* tempCube) {
  if (stateMy == CubeState::static_My || stateMy == CubeState::downJudge) return;
  if (!tempCube) tempCube = EffectTool::RayDir(pos2(), kDown, 1.f);
  if (!tempCube) {
    stateMy = CubeState::downJudge;
    targetYpos -= 1.f;
  } else if (IsAir(tempCube)) {
    targetYpos -= 1.f;
    Air().DesAirCube(tempCube);
    stateMy = CubeState::downJudge;
  } else if (tempCube->stateMy == CubeState::downJudge) {
    targetYpos -= 1.f;  // follow a falling cube that is committed to one more cell
  } else if (tempCube->stateMy == CubeState::static_My) {
    stateMy = CubeState::static_My;  // land when targetYpos is reached
  }
}

float PlayerMove::JumpPlayerMy() { return transform().position().y + 1.f; }

void PlayerMove::JumpCubeStart() {
  if (charaControlMy) charaControlMy->JumpButton();
}

// ---- stun ----

void PlayerMove::SetGameSwoonFalse() {
  isSwoon = true;
  StartCoroutine("WaitSwoon", WaitSwoon());
}

eng::Routine PlayerMove::WaitSwoon() {
  co_await eng::WaitSeconds(kSwoonSeconds);
  isSwoon = false;
}

bool PlayerMove::JudgeSwoon() {
  if (!isSwoon) return false;
  RayRode::over_Jump = true;
  RayRode::over_X = true;
  RayRode::over_Y = true;
  if (charaControlMy) {
    charaControlMy->LookIdel();
    if (charaControlMy->transShow) charaControlMy->transShow->SetLocalPosition({0.f, 0.f, 0.26f});
    charaControlMy->SetIdleAni();
  }
  rodeOver = false;
  stateMy = CubeState::static_My;
  DownMovePlayer();
  return true;
}

// ---- death and revival ----

void PlayerMove::CharactorDie() {
  if (auto* mp = MainParameter::parameterInstance.get()) {
    mp->DieAudio();
    mp->RunGameFalse();
  }
  StopAllCoroutines();
  // A climb's jump in the air ends where it is: its landing would start a
  // fall of the dead character.
  if (charaControlMy) charaControlMy->JumpStop();
  // The old route and a search still waiting for the character to stop end
  // with the character: a jump finishing after the death, or the revival
  // setting the movement flags, must not walk the dead or revived character
  // on toward an old tap.
  targetList.clear();
  isHitCube_Move = false;
  rodeOver = false;
  if (rayrodeMy) rayrodeMy->StopPendingSearch();
  if (charaControlMy) {
    charaControlMy->LookIdel();
    charaControlMy->SetDieAni();
  }
  glm::vec3 p = transform().position();
  if (auto* fx = EffectTool::effectInstance.get()) fx->EffectDie_Item(0, {p.x, p.y, -2.f});
  eng::Debug::Log("死亡");
  if (isRedie) {
    RealDieFunc();
    return;
  }
  isRedie = true;
  if (auto* hub = MainParameter::parameterInstance.get()) hub->OpenReplayWindow();
}

void PlayerMove::RealDieFunc() { ChangeSenceMy("LoseDragon", 2); }

void PlayerMove::VideoClosedEarly() {
  if (remindVideoShort) remindVideoShort->SetActive(true);
  ChangeSenceMy("LoseDragon", kVideoShortSeconds);
}

void PlayerMove::ChangeSenceMy(const std::string& changeName, int timeWait) {
  sceneAfterWait_ = changeName;
  if (auto* fx = EffectTool::effectInstance.get())
    if (auto* fade = fx->GetComponent<eng::SceneFade>()) fade->sceneName = changeName;
  StartCoroutine("StartLoseScence", StartLoseScence(timeWait));
}

eng::Routine PlayerMove::StartLoseScence(int timeWaitMy) {
  co_await eng::WaitSeconds(float(timeWaitMy));
  eng::SceneFade* fade = nullptr;
  if (auto* fx = EffectTool::effectInstance.get()) fade = fx->GetComponent<eng::SceneFade>();
  if (fade)
    fade->FadeAndLoad();
  else
    world().LoadScene(sceneAfterWait_);  // no transition in this scene: load directly
}

void PlayerMove::VideoRePlay() {
  // A lost level (a video closed early) waits for its scene: no second video.
  if (IsCoroutineRunning("StartLoseScence")) return;
  // Reward kind 0 is the revival; the advert's outcome revives or ends the level.
  bool shown = false;
  if (auto* hub = MainParameter::parameterInstance.get()) shown = hub->AdsShowReward(0);
  if (shown) return;
  // No advert could be shown: revive anyway, with a notice.
  if (remindReLife) remindReLife->SetActive(true);
  PlayerRes();
}

void PlayerMove::PlayerRes() {
  // A fall the dead character was taken along in (its floor went after the
  // death) ends here: the revival places it afresh.
  StopAllCoroutines();
  if (charaControlMy) {
    charaControlMy->JumpStop();
    charaControlMy->SetReLife();
  }
  if (auto* hub = MainParameter::parameterInstance.get()) {
    hub->SetStabPosReLife();
    hub->ShowStartMask();
  }
  // Death stops the stun's own wait; a character that died stunned must not
  // come back stunned (it could never take a tap again).
  StopCoroutine("WaitSwoon");
  isSwoon = false;
  rodeOver = false;
  stateMy = CubeState::static_My;
  if (rayrodeMy) rayrodeMy->IntRayRode();
  ResetPosPlayer();
  PlayerTopCubeDestroy();
  ReDieEffect();
  DownMovePlayer();
}

void PlayerMove::ResetPosPlayer() {
  glm::vec3 p = transform().position();
  const float x = glm::clamp(grid::RoundHalfEven(p.x), grid::kMinX, grid::kMaxX);
  const float y = grid::RoundHalfEven(p.y);
  transform().SetPosition({x, y, 0.f});
  if (charaControlMy) {
    charaControlMy->LookIdel();
    if (charaControlMy->transShow) charaControlMy->transShow->SetLocalPosition({0.f, 0.f, 0.26f});
    charaControlMy->SetIdleAni();
  }
}

void PlayerMove::PlayerTopCubeDestroy() {
  // Clears the character's row and the 8 rows above it over five columns.
  auto* dm = DownManage::downManageInstance.get();
  if (!dm) return;
  glm::vec3 p = transform().position();
  const int x = int(std::lround(p.x)), y = int(std::lround(p.y));
  for (int i = x - 2; i <= x + 2; ++i) {
    if (i < -3 || i > 3) continue;
    for (int j = y; j <= y + 8; ++j)
      if (CubeBase* c = EffectTool::ItemRayDir({float(i), float(j), 1.f})) dm->DestroyStoneAni(c, true);
  }
}

void PlayerMove::ReDieEffect() {
  glm::vec3 p = transform().position();
  if (auto* fx = EffectTool::effectInstance.get()) {
    fx->EffectDie_Item(1, {p.x, p.y, -2.f});
    fx->EffectDie_Item(2, {p.x, p.y + 3.f, -2.f});
  }
  if (auto* hub = MainParameter::parameterInstance.get()) hub->RedieAudio();
}
