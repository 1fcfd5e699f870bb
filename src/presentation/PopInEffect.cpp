/*
 * Springs from fromScale to full size at each enabling and, when stay is 0 or more, adds a delayed
 * fade that ends by hiding the object.
 */
#include "presentation/PopInEffect.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "presentation/ProgressLink.hpp"

void PopInEffect::OnEnable() {
  transform().SetLocalScale(glm::vec3(fromScale));
  eng::DOScale(transform(), 1.f, seconds).SetEase(eng::Ease::OutBack);
  auto* group = GetComponent<eng::CanvasGroup>();
  // An earlier showing may have left the group faded to 0.
  if (group) group->alpha = 1.f;
  if (auto* src = GetComponent<eng::AudioSource>())
    if (ProgressLink::SoundOn())
      if (const eng::AudioClip* c = SoundClip(sound)) src->PlayOneShot(c);
  if (stay < 0.f) return;
  eng::Ref<eng::GameObject> self(&gameObject());
  eng::Ref<eng::CanvasGroup> g(group);
  // With seconds 0.35 and stay 2, this runs from 2.35 s to 2.75 s. Without a canvas group nothing
  // fades, but the object still hides at the end.
  fade_ = eng::DOVirtualFloat(1.f, 0.f, 0.4f, [g](float a) {
    if (g) g->alpha = a;
  })
      .SetDelay(seconds + stay)
      .SetLink(&gameObject())
      .OnComplete([self] {
        if (self) self->SetActive(false);
      });
}

void PopInEffect::OnDisable() { fade_.Kill(); }
