/*
 * Lays out the boss and its backdrops from the band camera's current view. Fit measures the view,
 * puts the stand on the ground line, then sizes each backdrop and its side copies. It works from
 * absolute values, so repeating it every frame does not build up drift.
 */
#include "boss/BossLair.hpp"

#include <algorithm>

void BossLair::Fit() {
  const eng::Camera* cam = bandCamera.get();
  if (!cam) return;
  const glm::vec2 half = cam->halfExtents();
  if (half.x <= 0.f || half.y <= 0.f) return;
  const float h = 2.f * half.y;
  const glm::vec3 centre = cam->transform().position();
  if (eng::Transform* s = stand.get()) {
    s->SetPosition({centre.x, centre.y - half.y + feetShare * h, s->position().z});
    const float scale = bossShare * h / kStageHeight;
    s->SetLocalScale({scale, scale, 1.f});
  }
  // Covering the view, cut at the sides rather than at the ground.
  const float k = std::max(2.f * half.x / kBackdropArt.x, h / kBackdropArt.y);
  const glm::vec2 size = kBackdropArt * k;
  for (auto& b : backdrops) {
    if (!b) continue;
    b->size = size;
    b->transform().SetPosition({centre.x, centre.y - half.y + 0.5f * size.y, b->transform().position().z});
    int k = 0;
    for (eng::Transform* c : b->transform().children())
      if (auto* side = c->gameObject().GetComponent<eng::SpriteRenderer>()) {
        side->size = size;
        const float out = float(k / 2 + 1) * size.x;
        c->SetLocalPosition({k % 2 == 0 ? out : -out, 0.f, 0.f});
        ++k;
      }
  }
}
