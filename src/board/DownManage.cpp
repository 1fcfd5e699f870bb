#include "board/DownManage.hpp"

#include "board/ConnectControlAll.hpp"
#include "board/EffectTool.hpp"
#include "core/GameLayer.hpp"
#include "core/MainParameter.hpp"

void DownManage::Awake() { downManageInstance = this; }

void DownManage::SetJudgeCubeManage(const CubeList& myBaselist) {
  dicDownJudgeCube.clear();
  dicIndex = 0;
  const CubeList removed = myBaselist;
  for (auto& r : removed) SetJudgeCube(r.get());
  SetJudgeStaticMy_Start(false);
}

void DownManage::SetJudgeCubeManage(CubeBase* myBase, bool isAir) {
  dicDownJudgeCube.clear();
  dicIndex = 0;
  SetJudgeCube(myBase);
  SetJudgeOwnGroup(myBase);
  SetJudgeStaticMy_Start(isAir);
}

void DownManage::SetJudgeOwnGroup(CubeBase* removed) {
  // A stone or a skill cube leaves alone: the rest of its own group, beside
  // or under it, may have lost the member that held it, so it is judged too.
  if (!removed) return;
  auto* connect = ConnectControlAll::instanceConnectAll.get();
  if (!connect) return;
  for (glm::vec2 d : {glm::vec2(-1.f, 0.f), glm::vec2(1.f, 0.f), glm::vec2(0.f, -1.f)}) {
    CubeBase* n = EffectTool::RayDir(removed->pos2(), d, 1.f);
    if (!n || n->colorMy != removed->colorMy) continue;
    if (n->stateMy == CubeState::judge_My || n->stateMy == CubeState::destroy_My) continue;
    CubeList group;
    connect->ConnectMy(n, COLOR_TYPE::NONE, group, CubeState::judge_My, false);
    if (group.empty()) continue;
    dicDownJudgeCube[dicIndex] = group;
    dicIndex += 1;
    for (auto& r : group) SetJudgeCube(r.get());
  }
}

void DownManage::SetJudgeCube(CubeBase* target) {
  if (!target) return;
  CubeBase* above = EffectTool::RayDir(target->pos2(), {0.f, 1.f}, 1.f);
  if (!above) return;
  // Same kind above belongs to the removed group, except for the kinds that
  // are removed one at a time.
  if (above->colorMy == target->colorMy && above->colorMy != COLOR_TYPE::Air && above->colorMy != COLOR_TYPE::Stone)
    return;
  if (above->stateMy == CubeState::judge_My || target->stateMy == CubeState::static_My ||
      above->stateMy == CubeState::destroy_My)
    return;
  auto* connect = ConnectControlAll::instanceConnectAll.get();
  if (!connect) return;
  CubeList group;
  connect->ConnectMy(above, COLOR_TYPE::NONE, group, CubeState::judge_My, false);
  dicDownJudgeCube[dicIndex] = group;
  dicIndex += 1;
  // Depth first: a group is numbered before the groups resting on it.
  for (auto& r : group) SetJudgeCube(r.get());
}

void DownManage::SetJudgeStaticMy_Start(bool isAir) {
  SetJudgeStaticMy_Child(dicDownJudgeCube, dicIndex, false);
  DownMove(dicDownJudgeCube, false);
  if (!isAir)
    if (auto* hub = MainParameter::parameterInstance.get()) hub->CheckPlayerFooting();
}

void DownManage::SetJudgeStaticMy_Child(std::map<int, CubeList>& dic, int countMax, bool overAll) {
  // Passes repeat while one finds new support: groups made static in a pass
  // hold the groups above them in the next.
  for (;;) {
    for (int k = 0; k < countMax; ++k) {
      auto it = dic.find(k);
      if (it == dic.end()) continue;
      const CubeList members = it->second;
      for (auto& r : members) {
        if (SetJudgeStatic(r.get(), k, overAll)) {
          overAll = true;
          break;
        }
      }
    }
    if (!overAll) return;
    overAll = false;
  }
}

bool DownManage::SetJudgeStatic(CubeBase* target, int k, bool JudgeOverAll) {
  if (!target || target->stateMy == CubeState::static_My) return JudgeOverAll;
  const glm::vec3 p = target->pos();
  bool hitSomething = false;
  // Every layer: the first thing below decides. Something that is not a cube
  // (the character standing right under it) never holds a group.
  CubeBase* below = EffectTool::CastCube({p.x, p.y + 0.5f, p.z}, {0.f, -1.f, 0.f}, 1.f, GameLayer::All, &hitSomething);
  if (!below) return JudgeOverAll;
  if (below->colorMy == target->colorMy || below->stateMy != CubeState::static_My) return JudgeOverAll;
  auto it = dicDownJudgeCube.find(k);
  if (it != dicDownJudgeCube.end()) {
    for (auto& r : it->second)
      if (r) r->SetStateMy(CubeState::static_My);
    dicDownJudgeCube.erase(it);
  }
  return true;
}

void DownManage::DownMove(std::map<int, CubeList>& dic, bool) {
  const auto groups = dic;
  for (auto& [k, members] : groups)
    for (auto& r : members) {
      CubeBase* c = r.get();
      if (!c) continue;
      // Already falling when the removal below took it in: it falls on from
      // where it is. Made to shake there, it would stop part-way down a cell,
      // and a cube following it into the row above would sink into it.
      if (c->IsCoroutineRunning(CubeBase::kMoveRoutine) && !c->IsShaking()) {
        c->SetStateMy(CubeState::down_My);
        continue;
      }
      c->StartCubeMove(1.f);
    }
}

void DownManage::DestroyStoneAni(CubeBase* cube, bool isDieDestroy) {
  if (!cube) return;
  cube->SetStateMy(CubeState::destroy_My);
  if (!isDieDestroy) SetJudgeCubeManage(cube, false);
  EffectTool::ShowCubeEffect(*cube);
  cube->gameObject().SetActive(false);
}
