#include "boss/StabMoveDown.hpp"

#include <cmath>

#include "core/MainParameter.hpp"
#include "player/PlayerMove.hpp"

void StabMoveDown::OnEnable() {
  armed_ = true;
  StartCoroutine("CheckRoutine", CheckRoutine());
}

void StabMoveDown::FixedUpdate() {
  MainParameter* hub = MainParameter::parameterInstance.get();
  if (!hub || !hub->gameStateOpen) return;
  glm::vec3 p = transform().position();
  p.y -= kSinkPerStep;
  transform().SetPosition(p);
}

// The check runs whether the run is on or not.
eng::Routine StabMoveDown::CheckRoutine() {
  while (armed_) {
    co_await eng::WaitSeconds(kCheckSeconds);
    JudgeCharactorDie();
  }
}

void StabMoveDown::JudgeCharactorDie() {
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  if (!pm) return;
  distanceStab_Charactor = std::fabs(transform().position().y - pm->transform().position().y);
  if (distanceStab_Charactor < kKillDistance) {
    armed_ = false;
    pm->CharactorDie();
  }
}
