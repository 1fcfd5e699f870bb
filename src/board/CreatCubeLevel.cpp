/*
 * Builds the shaft downwards: Start lays the opening rows, then each SetAndCreatCubeAll call adds
 * one chunk, preceded by a clear-stage floor when the chunk count passes its limit. Cells are
 * visited in shuffled order, and each one that is free gets a cube from the pool, which is then
 * given its kind. The pool cursor origenPoolNum carries on from cube to cube within a chunk, and
 * origenNextY must already hold the new chunk's top row when colours are tested.
 */
#include "board/CreatCubeLevel.hpp"

#include "board/CreatCubeStart.hpp"
#include "board/CubeBaseInfo.hpp"
#include "board/EffectTool.hpp"
#include "platform/scene/Debug.hpp"

namespace {
using grid::kLeft;
using grid::kRight;
using grid::kDown;
using grid::kUp;
// A chunk's colour cube takes the first colour whose group stays this small.
constexpr size_t kMaxGenGroup = 4;
// Pooled cubes further than this above the character are recycled.
constexpr float kRecycleAbove = 7.f;
}  // namespace

void CreatCubeLevel::Start() {
  cubeParentList.clear();
  // A missing character is logged but does not stop generation; SetPoolObjFalse then recycles
  // nothing.
  if (!playerTransMy) eng::Debug::LogError("CreatCubeLevel: no character transform (playerTransMy) on object '" + gameObject().name + "'");
  creatStart = GetComponent<CreatCubeStart>();
  if (!creatStart) {
    eng::Debug::LogError("CreatCubeLevel: no CreatCubeStart on object '" + gameObject().name + "'");
    return;
  }
  if (!CommonPrefeb) {
    eng::Debug::LogError("CreatCubeLevel: no cube template (CommonPrefeb) on object '" + gameObject().name + "'");
    return;
  }
  // The start rows fill y 7 to 1, and the first chunk moves origenNextY from 8 to 0, so it joins
  // on directly below.
  creatStart->CreatStartCube(EffectTool::GetRangeNum(3));
  SetAndCreatCubeAll();
}

void CreatCubeLevel::SetAndCreatCubeAll() {
  levelCreatNum += 1;
  // The step equals the default Y_num; a different row count would need a different step, or
  // chunks would overlap or leave gaps.
  origenNextY -= 8.f;
  if (!AddCubeClear()) CreatCommonLevelCube(origenNextY);
}

bool CreatCubeLevel::AddCubeClear() {
  const int limit = isFirstCreat ? 11 : 12;
  if (levelCreatNum <= limit) return false;
  // Restarts at 1, not 0, because this call also builds an ordinary chunk under the floor.
  levelCreatNum = 1;
  isHitClear = true;
  // Read before CreatClearStageCube, which resets isFirstCreat. With depth 4 and a floor top at
  // -96, the floor fills -96 to -99 and the chunk starts at -100.
  const float depth = isFirstCreat ? 5.f : 4.f;
  if (creatStart) creatStart->CreatClearStageCube(origenNextY);
  origenNextY -= depth;
  CreatCommonLevelCube(origenNextY);
  return true;
}

void CreatCubeLevel::CreatCommonLevelCube(float origenY_My) {
  const std::vector<glm::vec2> cells = CraetCubeSet({0.f, origenY_My});
  origenPoolNum = 0;
  CubeList work;
  bool hammerDue = true;  // the first cube placed is the chunk's hammer
  for (size_t i = 0; i < cells.size(); ++i) {
    // A cube already in the cell (a skill cube the fight dropped below the
    // column) stays: the chunk is built around it, one cube to a cell.
    if (EffectTool::ItemRayDir({cells[i].x, cells[i].y, 0.f})) continue;
    CubeBase* cube = GetOrCreatCube(cells[i], true);
    if (hammerDue) {
      hammerDue = false;
      CreatAirSprite(cube);
      cube->SetMyBaseColor(COLOR_TYPE::Air, nullptr);
    } else if (i % 6 == 0) {
      cube->SetMyBaseColor(COLOR_TYPE::Stone, MaterialOf(COLOR_TYPE::Stone));
    } else {
      // Tries the four colours from i % 4 on: i = 7 tries 3, 0, 1, 2. If each one makes too large
      // a group, the last one tried stays.
      for (size_t j = 0; j < 4; ++j) {
        const COLOR_TYPE c = ToColor(int((i + j) % 4));
        cube->SetMyBaseColor(c, MaterialOf(c));
        work.clear();
        ConnectMy_Creat(cube, COLOR_TYPE::NONE, work);
        if (work.size() <= kMaxGenGroup) break;
      }
    }
  }
}

std::vector<glm::vec2> CreatCubeLevel::CraetCubeSet(glm::vec2 origenPos) {
  std::vector<glm::vec2> cells;
  cells.reserve(size_t(x_num * Y_num));
  for (int row = 0; row < Y_num; ++row)
    for (int col = 0; col < x_num; ++col) cells.push_back(ResetPos(origenPos, col, row));
  // Sattolo's shuffle: a random cyclic permutation, so every cell moves away
  // from its listed place (the hammer, placed first, is never top-left).
  const int n = int(cells.size());
  for (int k = 0; k + 1 < n; ++k) {
    const int r = EffectTool::GetRangeNum(n, k + 1);
    std::swap(cells[size_t(k)], cells[size_t(r)]);
  }
  return cells;
}

glm::vec2 CreatCubeLevel::ResetPos(glm::vec2 origen_Cube, int i_num, int j_num) {
  // Columns 0 to 6 become x -3 to 3 around the origin, and rows count downwards.
  return {origen_Cube.x + float(i_num) - 3.f, origen_Cube.y - float(j_num)};
}

void CreatCubeLevel::ConnectMy_Creat(CubeBase* cubeMy, COLOR_TYPE judgeColor, CubeList& list) {
  // Ends the recursion: neighbours lead back to each other, so a listed cube must not be expanded
  // again.
  if (CubeBaseInfo::Is_checked(cubeMy, list)) return;
  if (judgeColor != COLOR_TYPE::NONE && cubeMy->colorMy != judgeColor) return;
  list.emplace_back(cubeMy);
  const glm::vec3 p = cubeMy->pos();
  if (p.x > grid::kMinX) Conenct_ChildCreat(kLeft, cubeMy, list);
  if (p.x < grid::kMaxX) Conenct_ChildCreat(kRight, cubeMy, list);
  // A cube of the chunk above counts, but only along its own row.
  if (p.y <= origenNextY) {
    Conenct_ChildCreat(kDown, cubeMy, list);
    Conenct_ChildCreat(kUp, cubeMy, list);
  }
}

void CreatCubeLevel::Conenct_ChildCreat(glm::vec2 dir, CubeBase* cubeMy, CubeList& list) {
  CubeBase* n = EffectTool::RayDir(cubeMy->pos2(), dir, 1.f);
  if (n && n->colorMy == cubeMy->colorMy) ConnectMy_Creat(n, n->colorMy, list);
}

CubeBase* CreatCubeLevel::GetOrCreatCube(glm::vec2 posSet, bool needFalseCube) {
  CubeBase* cube = GetPool(origenPoolNum, needFalseCube);
  const glm::vec3 at{posSet.x, posSet.y, 0.f};
  if (!cube) {
    eng::GameObject* o = world().Instantiate(CommonPrefeb, parentEmpty.get(), at);
    cube = o ? o->GetComponent<CubeBase>() : nullptr;
    if (!cube) {
      // Without a cube template nothing can be built; say so once and make a
      // bare cube so that callers always get one.
      eng::Debug::LogError("CreatCubeLevel: the cube template makes no CubeBase");
      if (!o) o = world().CreateObject("Cube", parentEmpty.get());
      cube = o->AddComponent<CubeBase>();
    }
    AddPool(cube);
  }
  // Resets the previous use and raises useCount, by which falling cubes notice that a remembered
  // cube was reused. The kind is not reset, so the caller must set it.
  cube->IntCubeBaseState();
  cube->transform().SetPosition(at);
  cube->gameObject().SetActive(true);
  return cube;
}

CubeBase* CreatCubeLevel::GetPool(int origenIndex, bool needFalseCube) {
  for (size_t i = size_t(std::max(origenIndex, 0)); i < cubeParentList.size(); ++i) {
    // Counts each entry looked at, so the next call resumes behind the returned one: returning
    // index 5 on a scan from 0 leaves 6.
    origenPoolNum += 1;
    CubeBase* e = cubeParentList[i].get();
    if (!e) continue;
    if (needFalseCube) SetPoolObjFalse(e);
    if (!e->gameObject().activeSelf()) return e;
  }
  return nullptr;
}

void CreatCubeLevel::AddPool(CubeBase* addObj) { cubeParentList.emplace_back(addObj); }

void CreatCubeLevel::SetPoolObjFalse(CubeBase* tempbase) {
  if (!playerTransMy || !tempbase->gameObject().activeSelf()) return;
  // With the character at y -10, a cube at -2 is freed and one at -3 stays.
  if (tempbase->pos().y - playerTransMy->position().y > kRecycleAbove) tempbase->gameObject().SetActive(false);
}

void CreatCubeLevel::IntCubePoolState() { origenPoolNum = 0; }

void CreatCubeLevel::CreatAirSprite(CubeBase* baseMy) {
  // IntCubeBaseState undoes this swap of body for icon when the cube is reused.
  if (baseMy->targetMesh) baseMy->targetMesh->SetEnabled(false);
  if (baseMy->sprite_Icon) {
    baseMy->sprite_Icon->sprite = hammerSprite;
    baseMy->sprite_Icon->SetEnabled(true);
  }
}

void CreatCubeLevel::SetShowClearBool() { isHitClear = true; }

void CreatCubeLevel::ShowClearParticle() {
  if (!isHitClear) return;
  // Cleared first, so one request gives one burst however often this is called.
  isHitClear = false;
  if (auto* fx = EffectTool::effectInstance.get()) fx->EffectDie_Item(6, {0.f, origenNextY, -2.f});
  eng::Debug::Log("发射了");
}

eng::MaterialPtr CreatCubeLevel::MaterialOf(COLOR_TYPE kind) const {
  const int i = ToInt(kind);
  // NONE is -1 and would index out of range; for a null material SetMyBaseColor keeps the mesh's
  // current one.
  if (i < 0 || i >= int(materArr.size())) return nullptr;
  return materArr[size_t(i)];
}
