#include "battle/BossBandView.hpp"

#include <algorithm>

#include "platform/input/Screen.hpp"

void BossBandView::LateUpdate() {
  auto* cam = GetComponent<eng::Camera>();
  if (!cam || !backdrop) return;
  const glm::vec2 half = cam->halfExtents();
  // As wide as the window: the band goes on at the sides of a wide one.
  const float wide = std::max(1.f, float(eng::Screen::windowSize().x) / float(std::max(1, eng::Screen::width())));
  backdrop->SetLocalScale({2.f * half.x * wide, 2.f * half.y, 1.f});
}
