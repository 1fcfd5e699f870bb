/*
 * Reads an object's resting scale, position, angles and opacity once, in Awake, then puts them
 * back at each enable before starting the tweens of the chosen look. A replay therefore starts
 * from the resting state and not from where the last play stopped. Opacity is read from the
 * graphic first, then from the sprite renderer. A positive life ends in deactivation, which leads
 * to OnDisable and the end of any running fade.
 */
#include "presentation/HudEffect.hpp"

#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "platform/ui/Graphic.hpp"

void HudEffect::Awake() {
  restScale_ = transform().localScale();
  restPos_ = transform().localPosition();
  restAngles_ = transform().localEulerAngles();
  restAlpha_ = Alpha();
}

float HudEffect::Alpha() const {
  if (auto* g = GetComponent<eng::Graphic>()) return g->alpha();
  if (auto* s = GetComponent<eng::SpriteRenderer>()) return s->color().a;
  return 1.f;
}

void HudEffect::SetAlpha(float a) {
  if (auto* g = GetComponent<eng::Graphic>()) g->SetAlpha(a);
  if (auto* s = GetComponent<eng::SpriteRenderer>()) {
    glm::vec4 c = s->color();
    c.a = a;
    s->SetColor(c);
  }
}

eng::Tween HudEffect::FadeTo(float alpha, float duration) {
  if (auto* g = GetComponent<eng::Graphic>()) return eng::DOFade(*g, alpha, duration);
  if (auto* s = GetComponent<eng::SpriteRenderer>()) return eng::DOFade(*s, alpha, duration);
  return {};
}

void HudEffect::OnEnable() {
  eng::Transform& t = transform();
  t.SetLocalScale(restScale_);
  t.SetLocalPosition(restPos_);
  t.SetLocalEulerAngles(restAngles_);
  SetAlpha(restAlpha_);
  auto up = [this](eng::Tween tw) { tw.SetUpdate(unscaled); };
  switch (look) {
    case Look::Burst:
      // With a resting scale of 1 and amount 1.4, the size goes from 0.25 to 1.4.
      up(eng::DOScale(t, restScale_ * amount, seconds).From(restScale_ * 0.25f).SetEase(eng::Ease::OutQuad));
      up(FadeTo(0.f, seconds).SetEase(eng::Ease::InQuad));
      break;
    case Look::Puff:
      up(eng::DOScale(t, restScale_ * amount, seconds).From(restScale_ * 0.6f).SetEase(eng::Ease::OutSine));
      up(eng::DOLocalMoveY(t, restPos_.y + travel, seconds).SetEase(eng::Ease::OutSine));
      up(FadeTo(0.f, seconds).SetEase(eng::Ease::InSine));
      break;
    case Look::Pulse:
      up(eng::DOScale(t, restScale_ * amount, seconds).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo));
      break;
    case Look::Spin:
      // Relative and linear: each turn ends 360 degrees on, at the same orientation, so the
      // restart shows no jump or pause.
      up(eng::DOLocalRotate(t, {0.f, 0.f, -360.f}, seconds)
             .SetRelative()
             .SetEase(eng::Ease::Linear)
             .SetLoops(-1, eng::LoopType::Restart));
      break;
    case Look::Bob:
      up(eng::DOLocalMoveY(t, restPos_.y + travel, seconds).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo));
      break;
    case Look::Flash:
      SetAlpha(0.f);
      // Each leg takes half the time: with seconds 0.6, alpha rises for 0.3 and falls back to 0
      // for 0.3.
      up(FadeTo(restAlpha_, seconds * 0.5f).SetEase(eng::Ease::OutSine).SetLoops(2, eng::LoopType::Yoyo));
      break;
  }
  if (lifeSeconds > 0.f) StartCoroutine("Life", Life());
}

// Fades belong to the picture, not the transform. One left running would go on changing the alpha
// during the next showing.
void HudEffect::OnDisable() {
  if (auto* g = GetComponent<eng::Graphic>()) eng::DOKill(*g);
  if (auto* s = GetComponent<eng::SpriteRenderer>()) eng::DOKill(*s);
}

eng::Routine HudEffect::Life() {
  if (unscaled)
    co_await eng::WaitUnscaled(lifeSeconds);
  else
    co_await eng::WaitSeconds(lifeSeconds);
  gameObject().SetActive(false);
}
