#include "presentation/ButtonAniEffect.hpp"

#include "platform/tween/Shortcuts.hpp"
#include "presentation/AudioButtonManage.hpp"
#include "presentation/ProgressLink.hpp"

namespace {
constexpr float kClickDelay = 0.1f;  // seconds from the press to the click
}

void ButtonAniEffect::Awake() { restScale_ = transform().localScale(); }

void ButtonAniEffect::OnEnable() { EnterEffect(); }

void ButtonAniEffect::OnDisable() {
  // A squash cut short by hiding the button must not leave it deaf.
  btnTweenEffectOver = true;
  transform().SetLocalScale(restScale_);
}

void ButtonAniEffect::OnPointerDown(eng::PointerEvent& e) {
  if (e.button == 0 && interactable) Press();
}

void ButtonAniEffect::Press() {
  if (!btnTweenEffectOver) return;
  btnTweenEffectOver = false;
  PressEffect();
  MusicPlayButton();
  StartCoroutine("Click", ClickAfterDelay());
}

eng::Routine ButtonAniEffect::ClickAfterDelay() {
  if (unscaledTime)
    co_await eng::WaitUnscaled(kClickDelay);
  else
    co_await eng::WaitSeconds(kClickDelay);
  InvokeOnClickAction();
}

void ButtonAniEffect::MusicPlayButton() {
  if (ProgressLink::SoundOn()) AudioButtonManage::Play(audioBtnType);
}

void ButtonAniEffect::InvokeOnClickAction() {
  // A handler may hide or destroy the button: run a copy.
  auto handlers = onClickMy;
  for (auto& h : handlers)
    if (h) h();
}

void ButtonAniEffect::EnterEffect() {
  eng::Transform& t = transform();
  eng::DOKill(t);
  t.SetLocalScale(restScale_);
  eng::Ref<ButtonAniEffect> self(this);
  eng::DOScale(t, restScale_, 0.6f)
      .From(glm::vec3(0.f))
      .SetEase(eng::Ease::InOutBack)
      .SetUpdate(unscaledTime)
      .OnComplete([self] {
        if (self && self->autoMove) self->AutoMoveEffect();
      });
}

void ButtonAniEffect::PressEffect() {
  eng::Transform& t = transform();
  // The squash takes the place of the entrance or the breathing.
  eng::DOKill(t);
  t.SetLocalScale(restScale_);
  eng::Ref<ButtonAniEffect> self(this);
  eng::DOPunchScale(t, {-0.2f, 0.3f, 0.f}, 1.f, 4, 1.f).SetUpdate(true).OnComplete([self] {
    if (!self) return;
    self->btnTweenEffectOver = true;
    if (self->autoMove) self->AutoMoveEffect();
  });
}

void ButtonAniEffect::AutoMoveEffect() {
  eng::DOPunchScale(transform(), {-0.1f, 0.2f, 0.f}, 5.f, 3, 1.f).SetLoops(-1).SetUpdate(unscaledTime);
}
