/*
 * Restarts the burst whenever the object is enabled: each RectTransform child goes back to the
 * middle, then flies, grows, turns and fades on tweens of its own.
 */
#include "shop/CelebrationBurst.hpp"

#include <cmath>

#include "platform/tween/Shortcuts.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/math/Maths.hpp"

void CelebrationBurst::OnEnable() {
  const auto& pieces = transform().children();
  const int n = int(pieces.size());
  for (int i = 0; i < n; ++i) {
    auto* rt = dynamic_cast<eng::RectTransform*>(pieces[size_t(i)]);
    if (!rt) continue;
    // Evenly round the circle, every other piece a little shorter, a little
    // random in reach and spin so that no two bursts look alike.
    const float a = 6.2831853f * (float(i) + 0.5f * world().random.Value()) / float(n);
    // With a radius of 480, even pieces reach 408 to 552 units and odd ones about 253 to 342.
    const float reach = radius * ((i % 2) ? 0.62f : 1.f) * (0.85f + 0.3f * world().random.Value());
    rt->SetAnchoredPosition({0.f, 0.f});
    rt->SetLocalScale(glm::vec3(0.4f));
    rt->SetLocalEulerAngles({0.f, 0.f, 0.f});
    eng::DOAnchorPos(*rt, glm::vec2(eng::math::Cos(a), eng::math::Sin(a)) * reach, seconds).SetEase(eng::Ease::OutQuad);
    eng::DOScale(*rt, 1.f, seconds * 0.4f).SetEase(eng::Ease::OutBack);
    eng::DOLocalRotate(*rt, {0.f, 0.f, (i % 2 ? 1.f : -1.f) * (200.f + 240.f * world().random.Value())}, seconds);
    if (auto* img = rt->gameObject().GetComponent<eng::Image>()) {
      img->SetAlpha(1.f);
      // The fade waits 0.55 of the time and takes the other 0.45, so it ends with the flight: by
      // default from 0.495 to 0.9 seconds.
      eng::DOFade(*img, 0.f, seconds * 0.45f).SetDelay(seconds * 0.55f);
    }
  }
}
