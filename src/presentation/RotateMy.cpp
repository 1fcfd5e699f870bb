/*
 * Start launches one endless coroutine, which turns the object a little about its local negative y
 * axis, then waits for the next frame.
 */
#include "presentation/RotateMy.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/math/Maths.hpp"

void RotateMy::Start() { StartCoroutine("Turn", Turn()); }

eng::Routine RotateMy::Turn() {
  for (;;) {
    const float deg = 100.f * world().clock.deltaTime();
    eng::Transform& t = transform();
    t.SetLocalRotation(t.localRotation() * eng::math::AngleAxis(glm::radians(deg), glm::vec3(0.f, -1.f, 0.f)));
    co_await eng::NextFrame();
  }
}
