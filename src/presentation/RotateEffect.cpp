/*
 * Each frame the local rotation is multiplied on the right by a small z turn scaled by delta time.
 */
#include "presentation/RotateEffect.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/math/Maths.hpp"

void RotateEffect::Update() {
  const float deg = 10.f * float(speedDir) * world().clock.deltaTime();
  eng::Transform& t = transform();
  t.SetLocalRotation(t.localRotation() * eng::math::AngleAxis(glm::radians(deg), glm::vec3(0.f, 0.f, 1.f)));
}
