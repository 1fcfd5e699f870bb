/*
 * Tells air cubes from solid ones for code that hits them, and breaks them. A hit or the character
 * coming close leads to DestroyAirAni, while cubes of other colours are handed back untouched.
 */
#include "board/AirBaseFunc.hpp"

#include "board/DownManage.hpp"
#include "board/EffectTool.hpp"
#include "core/MainParameter.hpp"

void AirBaseFunc::Awake() { airFuncInstance = this; }

CubeBase* AirBaseFunc::DesAirCube(CubeBase* tempBase) {
  if (!tempBase) return nullptr;
  if (tempBase->colorMy != COLOR_TYPE::Air) return tempBase;
  DestroyAirAni(tempBase);
  return nullptr;
}

void AirBaseFunc::DestroyAirAni(CubeBase* cube) {
  if (!cube) return;
  if (auto* hub = MainParameter::parameterInstance.get()) {
    hub->PlayHitAudio(COLOR_TYPE::Air);
    hub->GetAIR_Or_Life(cube->typeAir_OrSkill);
  }
  // The state is set before the cubes above are judged, and the object is switched off last, after
  // the effect has used it.
  cube->SetStateMy(CubeState::destroy_My);
  // The cubes resting on it are judged; the character's footing is not.
  if (auto* dm = DownManage::downManageInstance.get()) dm->SetJudgeCubeManage(cube, true);
  EffectTool::ShowCubeEffect(*cube);
  cube->gameObject().SetActive(false);
}

CubeBase* AirBaseFunc::HitAirNewSetPos(glm::vec2 dir, CubeBase* hitBase) {
  if (!hitBase) return nullptr;
  if (hitBase->colorMy != COLOR_TYPE::Air) return hitBase;
  // Looks past the air cube to what lies within one unit in that direction.
  return EffectTool::RayDir(hitBase->pos2(), dir, 1.f);
}

CubeBase* AirBaseFunc::HitAirSetNull(CubeBase* hitBase, bool needDestrory) {
  if (!hitBase || hitBase->colorMy != COLOR_TYPE::Air) return hitBase;
  // Without needDestrory the air cube counts as nothing hit but stays standing.
  if (needDestrory) DestroyAirAni(hitBase);
  return nullptr;
}

bool AirBaseFunc::JudgePlayerDistance(CubeBase* airObjBase) {
  if (!airObjBase) return false;
  glm::vec3 player;
  if (!EffectTool::PlayerPosition(player)) return false;
  if (EffectTool::JudgeDistanceVe2({player.x, player.y}, airObjBase->pos2()) >= kCollectDistance) return false;
  DestroyAirAni(airObjBase);
  return true;
}
