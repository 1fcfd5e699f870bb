/*
 * Restarts the whole burst from OnEnable: each child with a rect and an image is put back in the
 * middle, small and opaque, then given its own move, growth, spin and fade. The sequence in hide_
 * is the timer that ends the burst by switching the object off.
 */
#include "presentation/CoinBurst.hpp"

#include <cmath>
#include <vector>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "presentation/ProgressLink.hpp"
#include "platform/math/Maths.hpp"

void CoinBurst::OnEnable() {
  const auto kids = transform().children();
  const int n = int(kids.size());
  for (int i = 0; i < n; ++i) {
    eng::Transform* t = kids[i];
    auto* img = t->gameObject().GetComponent<eng::Image>();
    if (!t->isRect() || !img) continue;
    auto& r = t->gameObject().transformAs<eng::RectTransform>();
    // Spread evenly round the circle, every other coin a little further, up a little more than down.
    const float a = 6.2831853f * (float(i) + 0.25f) / float(n);
    // With six coins and a reach of 260, coin 0 heads out at 15 degrees for 182 units and coin 1
    // at 75 degrees for 260, before the height is squashed and lifted.
    const float far = reach * (i % 2 ? 1.f : 0.7f);
    const glm::vec2 to{eng::math::Cos(a) * far, eng::math::Sin(a) * far * 0.8f + 60.f};
    r.SetAnchoredPosition({0.f, 0.f});
    t->SetLocalScale(glm::vec3(0.4f));
    img->SetAlpha(1.f);
    eng::DOAnchorPos(r, to, 0.7f).SetEase(eng::Ease::OutCubic);
    eng::DOScale(*t, 1.f, 0.3f).SetEase(eng::Ease::OutBack);
    eng::DORotate(*t, {0.f, 0.f, i % 2 ? 360.f : -360.f}, 1.2f).SetRelative();
    // Ends at 0.8 + 0.5 = 1.3 s, just before the object hides.
    eng::DOFade(*img, 0.f, 0.5f).SetDelay(0.8f);
  }
  if (auto* src = ProgressLink::SoundOn() ? GetComponent<eng::AudioSource>() : nullptr)
    if (const eng::AudioClip* c = eng::Audio::Clip("coin")) src->PlayOneShot(c);
  eng::Ref<eng::GameObject> self(&gameObject());
  hide_ = eng::NewSequence();
  hide_.AppendInterval(1.5f).AppendCallback([self] {
    if (self) self->SetActive(false);
  }).SetLink(&gameObject());
}

// A timer left running after an early hide would cut the next burst short.
void CoinBurst::OnDisable() { hide_.Kill(); }
