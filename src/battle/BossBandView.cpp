/*
 * Stretches the backdrop to twice the camera's half extents, doing nothing while either is
 * missing.
 */
#include "battle/BossBandView.hpp"

void BossBandView::LateUpdate() {
  auto* cam = GetComponent<eng::Camera>();
  if (!cam || !backdrop) return;
  const glm::vec2 half = cam->halfExtents();
  backdrop->SetLocalScale({2.f * half.x, 2.f * half.y, 1.f});
}
