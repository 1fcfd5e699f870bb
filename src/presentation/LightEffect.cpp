#include "presentation/LightEffect.hpp"

#include "platform/tween/Shortcuts.hpp"

void LightEffect::OnEnable() {
  imageMy = GetComponent<eng::Image>();
  eng::Image* im = imageMy.get();
  if (!im) return;
  if (restAlpha_ < 0.f) restAlpha_ = im->alpha();
  im->SetAlpha(restAlpha_);
  eng::DOFade(*im, 0.f, 2.f).SetEase(eng::Ease::OutExpo).SetLoops(-1, eng::LoopType::Yoyo);
}

void LightEffect::OnDisable() {
  // A fade is not the transform's: it would go on, and the next showing add a second.
  if (eng::Image* im = imageMy.get()) {
    eng::DOKill(*im);
    if (restAlpha_ >= 0.f) im->SetAlpha(restAlpha_);
  }
}
