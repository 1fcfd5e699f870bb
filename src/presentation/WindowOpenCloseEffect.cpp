/*
 * Runs a window's opening and closing scale tweens, with their sounds and its close buttons'
 * state.
 */
#include "presentation/WindowOpenCloseEffect.hpp"

#include "platform/tween/Shortcuts.hpp"
#include "presentation/AudioButtonManage.hpp"

// Taken before OnEnable starts a tween, which would otherwise spoil the resting scale.
void WindowOpenCloseEffect::Awake() { restScale_ = transform().localScale(); }

void WindowOpenCloseEffect::OnEnable() {
  SetButtons(true);
  OpenWindowOpenEffect();
}

void WindowOpenCloseEffect::SetButtons(bool on) {
  for (auto& b : btnCloseTargetArr)
    if (b) b->SetEnabled(on);
}

void WindowOpenCloseEffect::OpenWindowOpenEffect() {
  eng::Transform& t = transform();
  // Stops a close still under way from pulling against the opening.
  eng::DOKill(t);
  t.SetLocalScale(restScale_);
  eng::DOScale(t, restScale_, 1.f).From(glm::vec3(0.8f, 1.1f, 0.f)).SetEase(eng::Ease::OutElastic).SetUpdate(true);
  if (openAudioType >= 0) AudioButtonManage::Play(openAudioType);
}

void WindowOpenCloseEffect::CloseWindowOpenEffect() {
  MusicPlayButton();
  SetButtons(false);
  eng::Transform& t = transform();
  eng::DOKill(t);
  // The callback runs after this method returns, so it holds references and checks them, as window
  // or component may be gone by then.
  eng::Ref<eng::GameObject> window(&gameObject());
  eng::Ref<WindowOpenCloseEffect> self(this);
  eng::DOScale(t, {0.6f, 0.6f, 0.f}, 0.3f)
      .SetEase(eng::Ease::InBack)
      .SetUpdate(unscaledTime)
      .OnComplete([window, self] {
        if (!window) return;
        window->SetActive(false);
        window->transform().SetLocalScale(glm::vec3(1.f));
        // Comes last, so the handler finds the window already hidden and its scale reset.
        if (self && self->onClosed) self->onClosed();
      });
}

void WindowOpenCloseEffect::MusicPlayButton() {
  AudioButtonManage::Play(bubbleAudioBool ? AudioButtonManage::kBubble : AudioButtonManage::kClose);
}
