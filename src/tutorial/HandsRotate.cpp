/*
 * Awake keeps the pose the hand was placed with, and OnEnable stops old tweens and restores that
 * pose before moving, so a hand hidden in mid-turn does not start crooked.
 */
#include "tutorial/HandsRotate.hpp"

#include "platform/tween/Shortcuts.hpp"

void HandsRotate::Awake() {
  place_ = transform().localPosition();
  angles_ = transform().localEulerAngles();
}

void HandsRotate::OnEnable() {
  eng::Transform& t = transform();
  eng::DOKill(t);
  t.SetLocalEulerAngles(angles_);
  t.SetLocalPosition(place_);
  if (!handMoveClick) {
    RotateMove();
    return;
  }
  t.SetLocalPosition(glm::vec3(0.f));
  eng::Ref<HandsRotate> self(this);
  // The endless tapping starts only when the slide has ended.
  eng::DOLocalMove(t, place_, 1.f).OnComplete([self] {
    if (self) self->RotateMove();
  });
}

void HandsRotate::RotateMove() {
  eng::DOLocalRotate(transform(), {0.f, 0.f, -20.f}, 0.5f).SetLoops(-1, eng::LoopType::Restart);
}
