/*
 * Compares cubes by position for the group searches, chooses the mask that the cube probes cast
 * against, and runs the vanish flash as a coroutine on this component, which ends with the burst
 * and the deactivation of the renderer's object.
 */
#include "board/CubeBaseInfo.hpp"

#include "board/EffectTool.hpp"
#include "core/GameLayer.hpp"

void CubeBaseInfo::Awake() { cubeInfoInstance = this; }

bool CubeBaseInfo::Is_checked(const CubeBase* cube, const CubeList& list) {
  const glm::vec3 p = cube->pos();
  for (auto& r : list) {
    const CubeBase* m = r.get();
    if (!m) continue;
    const glm::vec3 d = m->pos() - p;
    // The limit is a squared length, so it stands for a distance of about 0.00001 without a square
    // root.
    if (glm::dot(d, d) < 9.99999944e-11f) return true;
  }
  return false;
}

void CubeBaseInfo::SetMetriaChange(eng::MeshRenderer* meshTarget) {
  if (!meshTarget) return;
  StartCoroutine(StartChange(meshTarget));
}

eng::Routine CubeBaseInfo::StartChange(eng::Ref<eng::MeshRenderer> meshTarget) {
  if (!meshTarget) co_return;
  // A cube taken from the pool for a new place while its flash ran must not
  // be hidden or removed there.
  eng::Ref<CubeBase> cube = meshTarget->GetComponent<CubeBase>();
  const int use = cube ? cube->useCount : 0;
  auto reused = [&] { return !meshTarget || (cube && cube->useCount != use); };
  meshTarget->SetEnabled(false);
  co_await eng::WaitSeconds(0.1f);
  if (reused()) co_return;
  meshTarget->SetEnabled(true);
  co_await eng::WaitSeconds(0.1f);
  if (reused()) co_return;
  if (auto* fx = EffectTool::effectInstance.get(); fx && cube) fx->ChainBurstShow(*cube);
  meshTarget->gameObject().SetActive(false);
}

uint32_t CubeBaseInfo::CubeMask() {
  // A mask of 0 would match no layer, so it counts as not set.
  if (auto* info = cubeInfoInstance.get(); info && info->cubeLaya != 0) return info->cubeLaya;
  return GameLayer::Mask(GameLayer::Cube);
}
