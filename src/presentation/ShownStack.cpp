#include "presentation/ShownStack.hpp"

#include "platform/ui/RectTransform.hpp"

void ShownStack::LateUpdate() {
  float y = 0.f, below = -1.f;  // the centre of the last one placed and its half height
  for (eng::Transform* t : transform().children()) {
    if (!t->isRect() || !t->gameObject().activeSelf()) continue;
    auto& r = t->gameObject().transformAs<eng::RectTransform>();
    const float half = r.sizeDelta().y * 0.5f;
    if (below >= 0.f) y += below + gap + half;
    below = half;
    r.SetAnchoredPosition({r.anchoredPosition().x, y});
  }
}
