/*
 * Awake records the resting scale, and each enabling grows the object from zero back to it after
 * enterWaitTime. With autoMove set, an endless shake follows.
 */
#include "presentation/EnterEffect.hpp"

#include "platform/tween/Shortcuts.hpp"

void EnterEffect::Awake() { restScale_ = transform().localScale(); }

void EnterEffect::OnEnable() {
  eng::Transform& t = transform();
  eng::DOKill(t);
  // Killing a tween midway can leave any scale behind, so the resting one is restored first.
  t.SetLocalScale(restScale_);
  eng::Ref<EnterEffect> self(this);
  eng::DOScale(t, restScale_, 0.6f)
      .From(glm::vec3(0.f))
      .SetDelay(enterWaitTime)
      .SetEase(eng::Ease::InOutBack)
      .SetUpdate(unscaledTime)
      .OnComplete([self] {
        if (!self || !self->autoMove) return;
        eng::DOShakeScale(self->transform(), 2.f, {0.2f, 0.3f, 0.f}, 3, 90.f, true)
            .SetLoops(-1)
            .SetUpdate(self->unscaledTime);
      });
}
