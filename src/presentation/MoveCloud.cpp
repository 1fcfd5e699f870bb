/*
 * Moves each listed transform along its own rotated axes every frame, then wraps its local
 * position once it passes an edge.
 */
#include "presentation/MoveCloud.hpp"

void MoveCloud::Update() {
  const float step = speed * world().clock.deltaTime();  // units this frame
  const glm::vec3 dir = isHighDown ? glm::vec3(-1.f, 0.5f, 0.f) : glm::vec3(-1.f, 0.f, 0.f);
  for (auto& r : moveTransArr) {
    eng::Transform* t = r.get();
    if (!t) continue;
    // Along the cloud's own axes.
    if (parentUnits)
      t->SetLocalPosition(t->localPosition() + t->localRotation() * (dir * step));
    else
      t->SetPosition(t->position() + t->rotation() * (dir * step));
    glm::vec3 p = t->localPosition();
    if (!isHighDown) {
      if (p.x < -762.f) t->SetLocalPosition({809.f, p.y, 0.f});
      continue;
    }
    if (p.x < -6.f) {
      p = {6.f, p.y, 0.f};
      t->SetLocalPosition(p);
    }
    // Uses the p already changed by the x wrap, so a cloud past both edges keeps its new x of 6.
    if (p.y > 10.f) t->SetLocalPosition({p.x, -9.f, 0.f});
  }
}
