#include "board/CubeBase.hpp"

#include <algorithm>
#include <cmath>

#include "board/AirBaseFunc.hpp"
#include "board/ConnectControlAll.hpp"
#include "board/CubeBaseInfo.hpp"
#include "board/EffectTool.hpp"
#include "core/MainParameter.hpp"
#include "platform/tween/Shortcuts.hpp"

namespace {
using grid::kLeft;
using grid::kRight;
using grid::kDown;
// The cube is at its cell when closer than this to its target row; between
// this and kLeaveCell it has left the cell it decided on.
constexpr float kDecideCell = 0.4f;
constexpr float kLeaveCell = 0.5f;
// Further than this from its target, a cube that was stopped goes back up.
constexpr float kStoppedFar = 0.7f;
constexpr float kHitDistance = 0.8f;
// The probe below reaches this far under a cube's bottom (from its centre, one unit).
constexpr float kProbeReach = 0.5f;
// How far down the start of a fall looks for the nearest cube under it.
constexpr float kUnderReach = 2.f;
// A falling cube that comes onto a shaking one shakes this long, then falls on.
constexpr float kShakeAgain = 0.8f;
// A settled group this large is cleared.
constexpr size_t kChainGroup = 4;

// Nearest integer, a half going to the even one.
using grid::RoundHalfEven;
}  // namespace

void CubeBase::Awake() {
  if (!targetMesh || !sprite_Icon) IntCubeBaseMesh();
}

void CubeBase::OnDisable() {
  // Deactivation stops the tweens on the cube without completing them (the
  // engine stops its routines itself).
  world().system<eng::Tweens>().Kill(&transform(), false);
  shaking_ = false;
}

void CubeBase::IntCubeBaseState() {
  if (!targetMesh) targetMesh = gameObject().GetComponent<eng::MeshRenderer>();
  if (!sprite_Icon && transform().childCount() > 0)
    sprite_Icon = transform().GetChild(0)->gameObject().GetComponent<eng::SpriteRenderer>();
  if (!sprite_Crack)
    if (eng::GameObject* c = gameObject().FindChild("Crack")) sprite_Crack = c->GetComponent<eng::SpriteRenderer>();
  if (sprite_Crack) sprite_Crack->SetEnabled(false);
  useCount += 1;
  stoneHitNum = 3;
  downListBase.clear();
  stateMy = CubeState::static_My;
  isDestroyOpen = false;
  if (targetMesh) targetMesh->SetEnabled(true);
  if (sprite_Icon) sprite_Icon->SetEnabled(false);
  lockedObj = false;
  typeAir_OrSkill = -1;
}

void CubeBase::IntCubeBaseMesh() {
  targetMesh = gameObject().GetComponent<eng::MeshRenderer>();
  sprite_Icon = nullptr;
  if (transform().childCount() > 0)
    sprite_Icon = transform().GetChild(0)->gameObject().GetComponent<eng::SpriteRenderer>();
  if (eng::GameObject* c = gameObject().FindChild("Crack")) sprite_Crack = c->GetComponent<eng::SpriteRenderer>();
}

void CubeBase::SetStateMy(CubeState targetSatate) { stateMy = targetSatate; }

void CubeBase::SetMyBaseColor(COLOR_TYPE typeColor, eng::MaterialPtr targetMat) {
  colorMy = typeColor;
  if (targetMat && targetMesh) targetMesh->material = std::move(targetMat);
}

void CubeBase::ShowStoneDamage() {
  EffectTool* fx = EffectTool::effectInstance.get();
  if (!fx) return;
  fx->StoneChipShow(*this);
  // Three hits break a stone: the first crack after one, the second after two.
  const int stage = 3 - stoneHitNum;
  if (!sprite_Crack || stage < 1 || stage > int(fx->stoneCrackSprites.size())) return;
  sprite_Crack->sprite = fx->stoneCrackSprites[size_t(stage - 1)];
  sprite_Crack->SetEnabled(true);
}

void CubeBase::ConectDestroy() {
  if (auto* fx = EffectTool::effectInstance.get()) fx->ChainFlashShow(*this);
  StopMoveCube();
  // The flash runs on the board singleton so that the cube's deactivation
  // does not cut it short.
  if (auto* info = CubeBaseInfo::cubeInfoInstance.get(); info && targetMesh) info->SetMetriaChange(targetMesh.get());
}

// ---------------------------------------------------------------- falling

eng::Tween CubeBase::ShakeTween(eng::Transform& t, float time) {
  // Strength (0.03, 0.05, 0), vibrato 10, randomness 1, no snapping, no fade-out.
  return eng::DOShakePosition(t, time, glm::vec3(0.03f, 0.05f, 0.f), 10, 1.f, false);
}

void CubeBase::StartCubeMove(float time) {
  StopMoveCube();
  stateMy = CubeState::Rockdown;
  auto& t = transform();
  // A second shake while one runs starts from where the first began, so the
  // cube does not end off its cell.
  if (shaking_) {
    world().system<eng::Tweens>().Kill(&t, false);
    t.SetPosition(shakeOrigin_);
  }
  shaking_ = true;
  shakeOrigin_ = t.position();
  eng::Ref<CubeBase> self(this);
  ShakeTween(t, time).OnComplete([self] {
    CubeBase* c = self.get();
    if (!c) return;
    c->shaking_ = false;
    if (c->stateMy == CubeState::static_My) {
      // Held by its group while it shook part-way down a cell: it rests in
      // the row it was moving to, never between rows.
      c->SnapToRow();
      return;
    }
    if (c->stateMy == CubeState::destroy_My) return;
    if (!c->gameObject().activeInHierarchy()) return;
    c->StopMoveCube();
    c->StartCoroutine(kMoveRoutine, c->CubeMoveFunc());
  });
}

eng::Routine CubeBase::CubeMoveFunc() {
  stateMy = CubeState::down_My;
  targetYpos = RoundHalfEven(pos().y) - 1.f;
  eng::Ref<CubeBase> below;  // the cube below, remembered while deciding a cell
  int belowUse = 0;          // ... and which placement of that pooled object it was
  // The cube that stands below at the start (one that shakes longer, rests,
  // waits or is being cleared there) is never entered: until this cube has
  // decided its first cell it stays above that one, and lands or shakes on it
  // if it stays put.
  eng::Ref<CubeBase> floor = EffectTool::RayDir(pos2(), kDown, 1.f);
  const int floorUse = floor ? floor->useCount : 0;
  // The nearest cube under this one in its column, whatever its state: this
  // one never comes closer than a cell to it. The cell decisions look only
  // half a cell under the cube, and a cube below that stopped part-way down
  // a cell (shaking, waiting, or sent back up) may be nearer than the probes
  // think; the probe at the start looks two cells down for that reason.
  eng::Ref<CubeBase> under = floor ? floor : eng::Ref<CubeBase>(EffectTool::RayDir(pos2(), kDown, kUnderReach));
  int underUse = under ? under->useCount : 0;
  CubeBase* side = nullptr;   // the side-neighbour slot stays empty
  bool hit = false;
  co_await eng::NextFrame();
  for (;;) {
    // A cube below that has left since (cleared while this one waited on it,
    // recycled by the pool and placed elsewhere, or fallen on out of reach of
    // the probe below) is forgotten, so the cell is probed again.
    if (below && (!below->gameObject().activeInHierarchy() || below->useCount != belowUse ||
                  below->pos().y + 1.f < pos().y - kProbeReach))
      below = nullptr;
    const glm::vec3 p = pos();
    float b = std::fabs(p.y - targetYpos);
    CubeBase* ahead = below.get();
    // The cube below stopping sends this one back only when it stops at or
    // above the row this one is heading for. Held close to its next row it
    // still moves on into that row, and so does this one.
    const bool underStops = ahead && (ahead->stateMy == CubeState::Rockdown ||
                                      (ahead->stateMy == CubeState::static_My && ahead->RestRow() > targetYpos - 0.5f));
    // Committed to the next row, which the cube below has gone back into (it
    // was stopped far from its own row, in this frame or since): that row is
    // taken, and this one goes back to its own too, however far it has come.
    bool rowTaken = false;
    if (stateMy == CubeState::downJudge) {
      CubeBase* taker = ahead ? ahead : EffectTool::RayDir(pos2(), kDown, 1.f);
      rowTaken = taker && taker != this && taker->isStateAny(CubeState::static_My, CubeState::Rockdown) &&
                 std::fabs(taker->RowIfHeld() - targetYpos) < 0.5f;
    }
    if ((b > kStoppedFar && (isStateAny(CubeState::static_My, CubeState::Rockdown) || underStops)) || rowTaken) {
      // Stopped while still far from its target: back to the cell it came from.
      targetYpos += 1.f;
      b = std::fabs(p.y - targetYpos);
      // It is no longer committed to the cell below, and decides its own cell
      // afresh on whatever is below it now (the cube it followed may have
      // stopped there, or gone further).
      if (stateMy == CubeState::downJudge) stateMy = CubeState::down_My;
      below = nullptr;
    }
    if (b < kDecideCell) {
      floor = nullptr;
      CubeBase* r = JudgeRayFire(below.get(), side);
      if (!below && r) {
        below = r;
        belowUse = r->useCount;
      }
      if (r) {
        under = r;
        underUse = r->useCount;
      }
    } else if (b < kLeaveCell) {
      below = nullptr;
      if (stateMy == CubeState::downJudge) stateMy = CubeState::down_My;
      downListBase.clear();
    }
    if (!gameObject().activeInHierarchy()) co_return;
    if (targetYpos < pos().y) {
      glm::vec3 q = pos();
      q.y -= kFallSpeed * eng::DeltaTime();
      if (floor && floor->gameObject().activeInHierarchy() && floor->useCount == floorUse) {
        const float top = floor->pos().y + 1.f;
        if (q.y < top) {
          q.y = std::max(q.y, std::min(pos().y, top));
          // While it shakes (maybe part-way down a cell) this cube only stays
          // above it: a row taken from a shaking position would be off by
          // that part for good, its probes a cell short.
          if (floor->isStateAny(CubeState::static_My, CubeState::Rockdown) && !floor->IsShaking()) {
            // It stays put (or is only finishing its last cell): this cube
            // decides the cell above it on it.
            const bool finishing = floor->IsCoroutineRunning(kMoveRoutine);
            targetYpos = (finishing ? floor->targetYpos : RoundHalfEven(floor->pos().y)) + 1.f;
            below = floor;
            belowUse = floorUse;
            floor = nullptr;
          }
        }
      }
      if (CubeBase* u = under.get()) {
        if (!u->gameObject().activeInHierarchy() || u->useCount != underUse || u->pos().y >= pos().y) {
          under = nullptr;
        } else {
          // A cube below that falls on this frame makes room by a frame's fall
          // (whichever of the two moves first), so two falling together keep
          // their pace.
          const bool falls = !u->IsShaking() && u->targetYpos < u->pos().y && u->IsCoroutineRunning(kMoveRoutine);
          const float top = u->pos().y + 1.f - (falls ? kFallSpeed * eng::DeltaTime() : 0.f);
          if (q.y < top) q.y = std::max(q.y, std::min(pos().y, top));
        }
      }
      transform().SetPosition(q);
    } else if (stateMy != CubeState::down_My) {
      transform().SetPosition({pos().x, targetYpos, 0.f});
      // Made to shake while it waited in its cell: it shakes there and then
      // falls on, instead of ending in a shaking state without a shake.
      if (stateMy == CubeState::Rockdown) {
        StartCubeMove(kShakeAgain);
        co_return;
      }
      // A skill cube that settles at the character is collected.
      auto* air = AirBaseFunc::airFuncInstance.get();
      if (colorMy == COLOR_TYPE::Air && air && air->JudgePlayerDistance(this)) co_return;
      // A group of four or more recorded on the way (skill cubes too, when they
      // shook with a shaking group) clears itself now.
      StartRecordedClear();
      co_return;
    }
    // At or below its target while still falling, the cube waits for the one below.
    auto* hub = MainParameter::parameterInstance.get();
    if (!hit && colorMy != COLOR_TYPE::Air && hub && hub->gameStateOpen) hit = JudgePlayerDie();
    if (!gameObject().activeInHierarchy()) co_return;
    if (stateMy == CubeState::Rockdown) {
      StartCubeMove(kShakeAgain);
      co_return;
    }
    co_await eng::NextFrame();
  }
}

CubeBase* CubeBase::JudgeRayFire(CubeBase* tempCube, CubeBase* cubeLeft_Right) {
  if (stateMy == CubeState::static_My || stateMy == CubeState::destroy_My || stateMy == CubeState::downJudge)
    return tempCube;
  if (!tempCube) tempCube = EffectTool::RayDir(pos2(), kDown, 1.f);
  // A cube below that is held but still on its way into a lower row is not
  // at rest under this one yet: this one waits for it rather than stop with
  // a gap beneath.
  if (tempCube && tempCube->stateMy == CubeState::static_My && tempCube->RestRow() > targetYpos - 1.5f) {
    // Lands.
    if (colorMy == COLOR_TYPE::Air)
      stateMy = CubeState::static_My;
    else
      StaticBaseList();
    return tempCube;
  }
  if (!cubeLeft_Right && colorMy != COLOR_TYPE::Air) {
    // A resting or shaking cube of its own kind beside it holds it, or shakes it.
    for (glm::vec2 d : {kLeft, kRight}) {
      CubeBase* n = EffectTool::RayDir(pos2(), d, 1.f);
      if (JudgeState_LeftRightState(n, CubeState::static_My) || JudgeState_LeftRightState(n, CubeState::Rockdown))
        return tempCube;
    }
  }
  if (stateMy == CubeState::Rockdown) return tempCube;
  if (tempCube && tempCube->stateMy == CubeState::Rockdown) {
    SetListRockDown();
    return tempCube;
  }
  // The cube below is being judged, falling freely or being cleared: wait.
  if (tempCube && tempCube->stateMy != CubeState::downJudge) return tempCube;
  if (tempCube) tempCube->SetStateMy(CubeState::down_My);
  stateMy = CubeState::downJudge;
  targetYpos -= 1.f;
  return tempCube;
}

bool CubeBase::JudgeState_LeftRightState(CubeBase* n, CubeState judgeState) {
  if (!n || stateMy == judgeState || n->colorMy != colorMy || n->stateMy != judgeState) return false;
  // A neighbour held on its way into another row is not at rest beside this
  // cube: once there it would leave this one hanging a row off its group.
  if (judgeState == CubeState::static_My && std::fabs(n->RestRow() - targetYpos) > 0.5f) return false;
  if (judgeState == CubeState::Rockdown)
    SetListRockDown();
  else if (judgeState == CubeState::static_My)
    StaticBaseList();
  return true;
}

void CubeBase::SetRecordedGroup(CubeState stateBase) {
  CubeList list;
  if (auto* connect = ConnectControlAll::instanceConnectAll.get())
    connect->ConnectMy(this, COLOR_TYPE::NONE, list, stateBase, false);
  // Beyond the search window around the character the search finds nothing,
  // not even this cube: it still lands (or shakes) by itself, or it would
  // wait in the air for ever.
  if (list.empty()) {
    stateMy = stateBase;
    return;
  }
  downListBase = SetNewBaseList(list, downListBase);
  if (stateBase != CubeState::Rockdown) return;
  // A member that was at rest (no fall routine, no shake) shakes with the
  // group; left alone it would stay marked as shaking for ever.
  for (auto& r : list) {
    CubeBase* m = r.get();
    if (m && m != this && m->stateMy == CubeState::Rockdown && !m->shaking_ &&
        !m->IsCoroutineRunning(kMoveRoutine) && m->gameObject().activeInHierarchy())
      m->StartCubeMove(kShakeAgain);
  }
}

void CubeBase::StaticBaseList() { SetRecordedGroup(CubeState::static_My); }
void CubeBase::SetListRockDown() { SetRecordedGroup(CubeState::Rockdown); }

CubeList CubeBase::SetNewBaseList(const CubeList& newBaseList, const CubeList& baseList) {
  if (newBaseList.size() <= baseList.size()) return baseList;
  if (newBaseList.size() < kChainGroup) return newBaseList;
  // Four or more: marked for the chain clear as soon as the group forms.
  for (auto& r : newBaseList)
    if (r) r->SetStateMy(CubeState::destroy_My);
  return newBaseList;
}

void CubeBase::StartRecordedClear() {
  if (stateMy != CubeState::destroy_My || isDestroyOpen || downListBase.size() < kChainGroup) return;
  CubeList group = StillInGroup(downListBase);
  for (auto& r : group)
    if (r) r->isDestroyOpen = true;
  if (auto* connect = ConnectControlAll::instanceConnectAll.get()) connect->DestroylConnect(group);
  downListBase.clear();
}

float CubeBase::RestRow() const {
  const float y = pos().y;
  if (!IsCoroutineRunning(kMoveRoutine)) return RoundHalfEven(y);
  // Stopped far from its target, it goes back up to the row it came from.
  if (isStateAny(CubeState::static_My, CubeState::Rockdown) && std::fabs(y - targetYpos) > kStoppedFar)
    return targetYpos + 1.f;
  return targetYpos;
}

float CubeBase::RowIfHeld() const {
  const float y = pos().y;
  if (!IsCoroutineRunning(kMoveRoutine) && !shaking_) return RoundHalfEven(y);
  // Near the row it is moving to it goes on into it; further off it goes
  // back to the row it came from (or, shaking, stays in the row it is in).
  if (std::fabs(y - targetYpos) <= kStoppedFar) return targetYpos;
  return shaking_ ? RoundHalfEven(y) : targetYpos + 1.f;
}

void CubeBase::SnapToRow() {
  glm::vec3 p = pos();
  const float row = RoundHalfEven(p.y);
  if (p.y == row) return;
  // The same choice as a falling cube held on its way: near the row it was
  // moving to it goes on into it, further off it stays in the row it is in,
  // so the members of one group held together stay side by side.
  p.y = std::fabs(targetYpos - p.y) <= kStoppedFar ? targetYpos : row;
  transform().SetPosition(p);
}


CubeList CubeBase::StillInGroup(const CubeList& recorded) {
  // A member that the pool recycled and placed elsewhere since the group was
  // recorded is active again and no longer marked: it has left the group and
  // must not vanish from its new cell. Members that are merely inactive (one
  // that hit the character) still count.
  CubeList out;
  out.reserve(recorded.size());
  for (auto& r : recorded) {
    CubeBase* m = r.get();
    if (!m) continue;
    if (m->gameObject().activeInHierarchy() && m->stateMy != CubeState::destroy_My) continue;
    out.push_back(r);
  }
  return out;
}

void CubeBase::StopMoveCube() {
  if (!alive() || !gameObject().alive()) return;
  StopCoroutine(kMoveRoutine);
}

bool CubeBase::JudgePlayerDie() {
  glm::vec3 player;
  if (!EffectTool::PlayerPosition(player)) return false;
  if (glm::distance(glm::vec2(player.x, player.y), pos2()) >= kHitDistance) return false;
  // The group of four or more it recorded on the way waited for it to
  // arrive; it will not, so the group clears now rather than stay marked.
  StartRecordedClear();
  stateMy = CubeState::static_My;
  if (auto* fx = EffectTool::effectInstance.get()) fx->ImpactShow(*this);
  if (auto* hub = MainParameter::parameterInstance.get()) hub->SetCubeHitPlayer();
  gameObject().SetActive(false);
  return true;
}
