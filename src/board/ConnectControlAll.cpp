#include "board/ConnectControlAll.hpp"

#include <cmath>

#include "board/CubeBaseInfo.hpp"
#include "board/DownManage.hpp"
#include "board/EffectTool.hpp"
#include "core/MainParameter.hpp"

namespace {
using grid::kLeft;
using grid::kRight;
using grid::kDown;
using grid::kUp;

MainParameter* Hub() { return MainParameter::parameterInstance.get(); }

void PlayerFallCheck() {
  if (auto* hub = Hub()) hub->CheckPlayerFooting();
}
}  // namespace

void ConnectControlAll::Awake() { instanceConnectAll = this; }

void ConnectControlAll::ConnectMy(CubeBase* cubeMy, COLOR_TYPE judgeColor, CubeList& list, CubeState stateBase,
                                  bool lockJudgeBool) {
  if (!cubeMy) return;
  glm::vec3 player{0.f};
  const glm::vec3 p = cubeMy->pos();
  if (EffectTool::PlayerPosition(player)) {
    const float dy = p.y - player.y;
    if (dy > kSearchWindow || dy < -kSearchWindow) return;
  }
  if (CubeBaseInfo::Is_checked(cubeMy, list)) return;
  if (judgeColor != COLOR_TYPE::NONE && cubeMy->colorMy != judgeColor) return;
  list.emplace_back(cubeMy);
  cubeMy->SetStateMy(stateBase);
  if (p.x > grid::kMinX) Conenct_Child(kLeft, cubeMy, list, stateBase, lockJudgeBool);
  if (p.x < grid::kMaxX) Conenct_Child(kRight, cubeMy, list, stateBase, lockJudgeBool);
  Conenct_Child(kDown, cubeMy, list, stateBase, lockJudgeBool);
  Conenct_Child(kUp, cubeMy, list, stateBase, lockJudgeBool);
}

CubeBase* ConnectControlAll::Conenct_Child(glm::vec2 dir, CubeBase* cubeMy, CubeList& list, CubeState stateBase,
                                           bool judgeLocked) {
  CubeBase* n = EffectTool::RayDir(cubeMy->pos2(), dir, 1.f);
  // A lock stops the drill only at the drilled cube's direct neighbours.
  if (judgeLocked && n && n->lockedObj) return nullptr;
  // A group that settles takes in only the cubes that come to rest with it:
  // a cube of its kind passing by on its way to another row would otherwise
  // be held there, a row off the group, with nothing under it.
  if (n && stateBase == CubeState::static_My &&
      std::fabs(n->RowIfHeld() - (cubeMy->RowIfHeld() + dir.y)) > 0.5f)
    return n;
  if (n && n->stateMy != CubeState::destroy_My && n->colorMy == cubeMy->colorMy)
    ConnectMy(n, n->colorMy, list, stateBase, false);
  return n;
}

void ConnectControlAll::DrillStart(CubeBase* hit) {
  if (!hit) return;
  if (hit->lockedObj) {
    if (auto* hub = Hub()) hub->Locke_CubeRemind();
    return;
  }
  const COLOR_TYPE kind = hit->colorMy;
  CubeList list;
  ConnectMy(hit, COLOR_TYPE::NONE, list, CubeState::destroy_My, true);
  // Judge the groups above while the drilled group is still on the board:
  // its members are being destroyed, so they hold nothing.
  if (auto* dm = DownManage::downManageInstance.get()) dm->SetJudgeCubeManage(list);
  DestroyCubeAni(list);
  if (auto* hub = Hub()) hub->PlayHitAudio(kind);
}

void ConnectControlAll::DestroyCubeAni(CubeList& cubelist) {
  // A drilled cube outside the search window gives an empty group: nothing to remove.
  if (cubelist.empty() || !cubelist.front()) return;
  MainParameter* hub = MainParameter::parameterInstance.get();
  if (hub) hub->SetScoreNum(int(cubelist.size()), ToInt(cubelist.front()->colorMy));
  CubeList members = cubelist;
  for (auto& r : members) {
    CubeBase* m = r.get();
    if (!m) continue;
    const glm::vec3 p = m->pos();
    const glm::vec3 at{p.x, p.y + 0.5f, -1.f};
    const int kind = ToInt(m->colorMy);
    if (hub) hub->AddCubeColorNum(kind);
    if (auto* fx = EffectTool::effectInstance.get()) fx->EffectShow(kind, at);
    if (hub) hub->EffectPeopleHit(kind, at);
    m->gameObject().SetActive(false);
  }
  cubelist.clear();
  PlayerFallCheck();
}

void ConnectControlAll::DestroylConnect(CubeList& group) {
  for (auto& r : group)
    if (r) r->SetStateMy(CubeState::destroy_My);
  if (auto* dm = DownManage::downManageInstance.get()) dm->SetJudgeCubeManage(group);
  if (auto* hub = MainParameter::parameterInstance.get()) {
    hub->MainConBom(int(group.size()));
    hub->ClearAudio();
  }
  DestroyCubsFlashing(group);
  PlayerFallCheck();
}

void ConnectControlAll::DestroyCubsFlashing(CubeList& cubelist) {
  CubeList members = cubelist;
  MainParameter* hub = MainParameter::parameterInstance.get();
  for (auto& r : members) {
    CubeBase* m = r.get();
    if (!m) continue;
    m->ConectDestroy();
    if (hub) hub->AddCubeColorNum(ToInt(m->colorMy));
  }
  cubelist.clear();
}
