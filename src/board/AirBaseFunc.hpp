#pragma once
// Skill cubes (the hammer cubes and the skill cubes the fight drops): the
// character collects them by touching them.
#include <glm/glm.hpp>

#include "board/CubeBase.hpp"
#include "platform/scene/World.hpp"

class AirBaseFunc : public eng::Component {
 public:
  static inline eng::Ref<AirBaseFunc> airFuncInstance;

  static constexpr float kCollectDistance = 0.5f;

  void Awake() override;

  CubeBase* DesAirCube(CubeBase* tempBase);
  void DestroyAirAni(CubeBase* cubelist);
  CubeBase* HitAirNewSetPos(glm::vec2 dir, CubeBase* hitBase);
  CubeBase* HitAirSetNull(CubeBase* hitBase, bool needDestrory = false);
  bool JudgePlayerDistance(CubeBase* airObjBase);
};
