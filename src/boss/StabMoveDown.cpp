#include "boss/StabMoveDown.hpp"

#include <cmath>

#include "core/MainParameter.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "player/PlayerMove.hpp"

// A count from 0 to 1 over half a second, again and again; the check at the
// end of each.
void StabMoveDown::OnEnable() {
  tTemp.Kill();
  eng::Ref<StabMoveDown> self(this);
  tTemp = eng::NewSequence()
              .Append(eng::DOVirtualFloat(0.f, 1.f, kCheckSeconds, [](float) {}))
              .AppendCallback([self] {
                if (self) self->JudgeCharactorDie();
              })
              .SetLoops(-1, eng::LoopType::Restart)
              .SetLink(&gameObject());
}

void StabMoveDown::FixedUpdate() {
  MainParameter* hub = MainParameter::parameterInstance.get();
  if (!hub || !hub->gameStateOpen) return;
  // Along its own downward axis.
  transform().SetPosition(transform().position() + transform().rotation() * glm::vec3(0.f, -kSinkPerStep, 0.f));
}

void StabMoveDown::JudgeCharactorDie() {
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  if (!pm) return;
  distanceStab_Charactor = std::fabs(transform().position().y - pm->transform().position().y);
  if (distanceStab_Charactor < kKillDistance) {
    tTemp.Kill();
    pm->CharactorDie();
  }
}
