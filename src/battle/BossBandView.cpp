#include "battle/BossBandView.hpp"

#include <algorithm>

#include "platform/input/Screen.hpp"
#include "platform/ui/Canvas.hpp"

void BossBandView::LateUpdate() {
  auto* cam = GetComponent<eng::Camera>();
  if (!cam) return;
  const float w = float(eng::Screen::width()), h = float(eng::Screen::height());
  if (w <= 0.f || h <= 0.f) return;
  const float canvasHeight = eng::Canvas::kReferenceWidth * h / w;
  const float share = std::clamp(bandHeight / canvasHeight, 0.05f, 1.f);
  cam->rect = {0.f, 1.f - share, 1.f, share};
  if (backdrop) {
    const glm::vec2 half = cam->halfExtents();
    backdrop->SetLocalScale({2.f * half.x, 2.f * half.y, 1.f});
  }
}
