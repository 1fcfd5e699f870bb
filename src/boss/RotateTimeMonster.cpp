#include "boss/RotateTimeMonster.hpp"

#include "platform/tween/Shortcuts.hpp"

// Each loop starts again from the rotation it had when it was activated.
void RotateTimeMonster::OnEnable() {
  eng::DOLocalRotate(transform(), {0.f, 0.f, 180.f}, 1.f).SetEase(eng::Ease::InOutSine).SetLoops(-1,
                                                                                                eng::LoopType::Restart);
}

void RotateTimeMonster::OnDisable() { eng::DOKill(transform()); }
