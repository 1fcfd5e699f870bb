#include "player/RayRode.hpp"

#include "board/AirBaseFunc.hpp"
#include "board/CubeBase.hpp"
#include "board/EffectTool.hpp"
#include "platform/scene/Debug.hpp"
#include "player/PlayerMove.hpp"

namespace {
using grid::kLeft;
using grid::kRight;
using grid::kUp;
using grid::kDown;


glm::vec2 Pos2(const CubeBase* c) {
  glm::vec3 p = c->transform().position();
  return {p.x, p.y};
}
// A cube's position is the bottom of its cell; probes and targets use its centre.
glm::vec2 Centre(const CubeBase* c) { return grid::CellCentre(Pos2(c)); }
}  // namespace

void RayRode::Start() {
  judgeRodeList.clear();
  dirNextList.clear();
  IntRayRode();
}

void RayRode::IntRayRode() {
  over_X = true;
  over_Y = true;
  over_Jump = true;
}

void RayRode::StartRodeJudge(bool isBase) {
  judgeRodeList.clear();
  // A pending search runs with the newest target and the isBase it started with.
  if (reMoveBool) return;
  if (auto* pm = PlayerMove::playMoveInstance.get()) pm->rodeOver = true;
  reMoveBool = true;
  StartCoroutine("JudgeOverXy_ReStartMove", JudgeOverXy_ReStartMove(isBase));
}

void RayRode::StopPendingSearch() {
  StopCoroutine("JudgeOverXy_ReStartMove");
  reMoveBool = false;
}

eng::Routine RayRode::JudgeOverXy_ReStartMove(bool isHitBase) {
  while (true) {
    co_await eng::NextFrame();
    if (over_X && over_Y && over_Jump) {
      reMoveBool = false;
      PlayerMove* pm = PlayerMove::playMoveInstance.get();
      if (pm) pm->rodeOver = false;
      glm::vec3 p = transform().position();
      std::vector<DirStruct> route = JudgeRode(isHitBase, grid::CellCentre({p.x, p.y}), true, true);
      if (pm) pm->SetTarget(route);
      co_return;
    }
  }
}

std::vector<RayRode::DirStruct> RayRode::JudgeRode(bool isCubebase, glm::vec2 orignVec, bool myRight, bool downMy) {
  std::vector<DirStruct> L;
  if (CheckPoint(orignVec)) return L;
  judgeRodeList.push_back(orignVec);
  if ((myRight || downMy) && orignVec.x - 1.f > -3.5f) SearchSide(L, isCubebase, orignVec, true);
  if (L.empty() && (downMy || !myRight) && orignVec.x + 1.f < 3.5f) SearchSide(L, isCubebase, orignVec, false);
  return L;
}

void RayRode::SearchSide(std::vector<DirStruct>& L, bool isCubebase, glm::vec2 O, bool left) {
  auto* air = AirBaseFunc::airFuncInstance.get();
  const glm::vec2 side = left ? kLeft : kRight;
  const DirNextEnmu dirSide = left ? dirLeft : dirRight;
  const DirNextEnmu dirSideDown = left ? dirLeftDown : dirRightDown;
  const bool drillable = isCubebase || nowIsAir;
  // A search continued by a walk or a climb keeps its side; after a drop it
  // looks both ways again, left first.
  const bool keepRight = left;

  CubeBase* A = air->HitAirSetNull(EffectTool::RayDirCommon(O, side, 1.f), false);
  if (A) {
    // The way is blocked: drill it, or climb onto it.
    if (drillable && JudgeCubeBase(Centre(A), dirSide, L)) return;
    CubeBase* B = air->HitAirSetNull(EffectTool::RayDirCommon(O + kUp, side, 1.f), false);
    if (B || JudgeTopWall(O)) return;
    glm::vec2 T = AddStruct_Up(O, L, O + kUp, left);
    if (EffectTool::JudgeBoolVe2(T, targetVe2)) return;
    std::vector<DirStruct> C = JudgeRode(isCubebase, T, keepRight, false);
    if (C.empty()) {
      L.clear();
      return;
    }
    if (EffectTool::JudgeBoolVe2(L.back().targetPos, C.front().targetPos)) C.erase(C.begin());
    L.insert(L.end(), C.begin(), C.end());
    return;
  }

  const glm::vec2 N = O + side;
  if (Single_AddList(L, N, dirSide)) return;
  CubeBase* F = air->HitAirSetNull(EffectTool::RayDirCommon(N, kDown, 1.f), false);
  if (F) {
    // A floor under the next cell: drill it, or walk on.
    if (drillable && JudgeCubeBase(Centre(F), dirSideDown, L)) return;
    std::vector<DirStruct> C = JudgeRode(isCubebase, N, keepRight, false);
    if (!C.empty())
      L.insert(L.end(), C.begin(), C.end());
    else
      L.clear();
    return;
  }

  // An edge: drop onto the first cube below (a skill cube there is looked through).
  CubeBase* G = EffectTool::RayDirCommon(N, kDown, 20.f);
  if (!G) {
    eng::Debug::Log("出错");
    return;
  }
  G = air->HitAirNewSetPos(kDown, G);
  if (!G) return;
  glm::vec2 P = AddStructDownDir(dirSide, N, L, G);
  if (EffectTool::JudgeBoolVe2(P, targetVe2)) return;
  if (drillable && JudgeCubeBase(Centre(G), dirDown, L)) return;
  std::vector<DirStruct> C = JudgeRode(isCubebase, P, keepRight, true);
  List_RemoveFunc(L, C);
}

bool RayRode::JudgeCubeBase(glm::vec2 judgeVec, DirNextEnmu dirNow, std::vector<DirStruct>& dirLis) {
  if (glm::distance(judgeVec, targetVe2) > 0.5f) return false;
  if (dirNow == dirLeftDown || dirNow == dirRightDown) {
    // Walk onto the cell above the target, then drill down.
    dirLis.push_back({targetVe2 + kUp, dirNow == dirLeftDown ? dirLeft : dirRight});
    dirNow = dirDown;
  }
  dirLis.push_back({targetVe2, dirNow});
  return true;
}

bool RayRode::JudgeTopWall(glm::vec2 origenVec2) {
  // Any cube right above blocks a climb, skill cubes included.
  return EffectTool::RayDirCommon(origenVec2, kUp, 1.f) != nullptr;
}

bool RayRode::JudgeWall(float judgeX, bool leftDir) { return leftDir ? judgeX <= -3.5f : judgeX >= 3.5f; }

bool RayRode::CheckPoint(glm::vec2 nextVec) {
  for (const glm::vec2& p : judgeRodeList)
    if (EffectTool::JudgeBoolVe2(p, nextVec)) return true;
  return false;
}

bool RayRode::Single_AddList(std::vector<DirStruct>& dirLisTemp, glm::vec2 oriPointNext, DirNextEnmu dirEnum) {
  if (!EffectTool::JudgeBoolVe2(oriPointNext, targetVe2)) return false;
  dirLisTemp.push_back({oriPointNext, dirEnum});
  return true;
}

glm::vec2 RayRode::AddStruct_Up(glm::vec2 orignVec, std::vector<DirStruct>& dirLisTemp, glm::vec2 oriPointTemp,
                                bool isleft) {
  const DirNextEnmu d = isleft ? dirLeft : dirRight;
  const float s = isleft ? -1.f : 1.f;
  const glm::vec2 top(orignVec.x + s, orignVec.y + 1.f);
  dirLisTemp.push_back({orignVec, d});
  dirLisTemp.push_back({oriPointTemp, dirUp});
  dirLisTemp.push_back({top, d});
  return top;
}

glm::vec2 RayRode::AddStructDownDir(DirNextEnmu dirEnum, glm::vec2 oriPointNext, std::vector<DirStruct>& dirLisTemp,
                                    CubeBase* hit_base) {
  if (!hit_base) return {0.f, 0.f};
  // Land on top of the cube: its position is the bottom of its cell.
  const glm::vec2 P = Pos2(hit_base) + glm::vec2(0.f, 1.5f);
  dirLisTemp.push_back({oriPointNext, dirEnum});
  dirLisTemp.push_back({P, dirDown});
  return P;
}

bool RayRode::List_RemoveFunc(std::vector<DirStruct>& dirLisTemp, std::vector<DirStruct>& dirLisTempChild) {
  if (dirLisTempChild.empty()) {
    dirLisTemp.clear();
    return false;
  }
  if (!dirLisTemp.empty() && EffectTool::JudgeBoolVe2(dirLisTemp.back().targetPos, dirLisTempChild.front().targetPos))
    dirLisTempChild.erase(dirLisTempChild.begin());
  dirLisTemp.insert(dirLisTemp.end(), dirLisTempChild.begin(), dirLisTempChild.end());
  return true;
}
