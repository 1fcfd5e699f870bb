/*
 * Drops a stone in a coroutine that starts at each activation and ends by deactivating the object,
 * either on a hit or once the stone is far below the character.
 */
#include "board/StoneDamage.hpp"

#include "board/EffectTool.hpp"
#include "core/MainParameter.hpp"

void StoneDamage::OnEnable() { StartCoroutine("FallStone", FallStone()); }

eng::Routine StoneDamage::FallStone() {
  // Waits 0, 1 or 2 whole seconds, so stones activated together need not fall together.
  co_await eng::WaitSeconds(float(EffectTool::GetRangeNum(3)));
  co_await eng::NextFrame();
  for (;;) {
    glm::vec3 pp;
    if (!MainParameter::PlayerPosition(pp)) {
      co_await eng::NextFrame();
      continue;
    }
    const glm::vec2 c = grid::CellCentre(pp);
    glm::vec3 sp = transform().position();
    const glm::vec2 s{sp.x, sp.y};
    if (glm::distance(s, c) < kHitDistance && !MainParameter::PlayerStunned()) {
      if (auto* hub = MainParameter::parameterInstance.get()) hub->DragonCubeHit();
      gameObject().SetActive(false);
      co_return;
    }
    // With the character's cell centre at y = 2, the stone is given up below y = -9.
    if (s.y < c.y - kLoseBelow) {
      gameObject().SetActive(false);
      co_return;
    }
    // A fixed step per frame, not scaled by the frame time.
    sp.y -= kStepPerFrame;
    transform().SetPosition(sp);
    co_await eng::NextFrame();
  }
}
