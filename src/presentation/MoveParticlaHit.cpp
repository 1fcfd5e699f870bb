/*
 * Sends the object to a point fixed at activation from the player's height, then deactivates it;
 * without a player position it stays put.
 */
#include "presentation/MoveParticlaHit.hpp"

#include "core/MainParameter.hpp"
#include "platform/tween/Shortcuts.hpp"

glm::vec3 MoveParticlaHit::Target(float playerY) const {
  return {4.f, playerY + (blood_Add ? -0.5f : 5.f), -1.f};
}

float MoveParticlaHit::Duration(glm::vec3 from, float playerY) const {
  const glm::vec3 to = Target(playerY);
  // Depth is left out: from (1, 0) to (4, 4) is 5 units, half a second at 10 a second.
  const float d = glm::length(glm::vec2(to) - glm::vec2(from));
  return d / (blood_Add ? 6.f : 10.f);
}

void MoveParticlaHit::OnEnable() {
  glm::vec3 feet;
  if (!MainParameter::PlayerPosition(feet)) return;
  const glm::vec3 from = transform().position();
  eng::Ref<eng::GameObject> self(&gameObject());
  eng::DOMove(transform(), Target(feet.y), Duration(from, feet.y)).SetEase(eng::Ease::InBounce).OnComplete([self] {
    if (self) self->SetActive(false);
  });
}
