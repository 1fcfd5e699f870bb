#include "board/StoneDamage.hpp"

#include "battle/UIDragon.hpp"
#include "board/EffectTool.hpp"
#include "player/PlayerMove.hpp"

void StoneDamage::OnEnable() { StartCoroutine("FallStone", FallStone()); }

eng::Routine StoneDamage::FallStone() {
  co_await eng::WaitSeconds(float(EffectTool::GetRangeNum(3)));
  co_await eng::NextFrame();
  for (;;) {
    PlayerMove* pm = PlayerMove::playMoveInstance.get();
    if (!pm || !pm->playerTrans) {
      co_await eng::NextFrame();
      continue;
    }
    const glm::vec3 pp = pm->playerTrans->position();
    const glm::vec2 c{pp.x, pp.y + 0.5f};
    glm::vec3 sp = transform().position();
    const glm::vec2 s{sp.x, sp.y};
    if (glm::distance(s, c) < kHitDistance && !pm->isSwoon) {
      if (auto* ui = UIDragon::uiDragonInstance.get()) ui->DragonCubeHit();
      gameObject().SetActive(false);
      co_return;
    }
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
