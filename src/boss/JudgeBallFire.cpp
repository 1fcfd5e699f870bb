/*
 * Drives a landed ball from the moment it is enabled until it is put away. Enabling builds a tween
 * whose update runs the hit test, and a miss leads on to the left-behind test. A hit or a ball
 * left behind disables the component, and OnDisable then kills the tween and deactivates the
 * object.
 */
#include "boss/JudgeBallFire.hpp"

#include "battle/UIDragon.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "player/PlayerMove.hpp"

void JudgeBallFire::OnDisable() {
  mSequence.Kill();
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void JudgeBallFire::JudgeStart() {
  eng::Transform& t = transform();
  eng::Ref<JudgeBallFire> self(this);
  eng::Ref<eng::GameObject> obj(&gameObject());
  // The moves are relative and add up to zero: from (0, 0) the ball passes (0, -1), (1, -1) and
  // (1, 0) and is back at (0, 0), so a restarted loop shows no jump.
  auto side = [&t](bool alongX, float by) {
    eng::Tween m = alongX ? eng::DOMoveX(t, by, kSide) : eng::DOMoveY(t, by, kSide);
    return m.SetRelative().SetEase(eng::Ease::InSine);
  };
  mSequence = eng::NewSequence()
                  .Append(side(false, -1.f))
                  .Append(side(true, 1.f))
                  .Append(side(false, 1.f))
                  .Append(side(true, -1.f))
                  .SetLoops(kLoops, eng::LoopType::Restart)
                  .SetTarget(&t)
                  .OnUpdate([self] {
                    if (self && self->isActiveAndEnabled()) self->JudgeKillPeople();
                  })
                  .OnComplete([obj] {
                    if (obj) obj->SetActive(false);
                  });
}

void JudgeBallFire::JudgeKillPeople() {
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  if (!pm || !pm->playerTrans) return;
  const glm::vec3 p = pm->playerTrans->position();
  transplayerReal = {p.x, p.y + 0.5f};
  const glm::vec3 b = transform().position();
  // Depth is left out: balls are launched to z -0.6, which alone would exceed the 0.5 reach from a
  // character at z 0.
  if (glm::distance(transplayerReal, glm::vec2(b.x, b.y)) < kHitDistance) {
    mSequence.Kill();
    if (UIDragon* ui = UIDragon::uiDragonInstance.get()) {
      ui->DragonCubeHit();
      ui->ShowFireballHit();
    }
    SetEnabled(false);
    return;
  }
  JudgeAtiveFalse();
}

void JudgeBallFire::JudgeAtiveFalse() {
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  if (!pm || !pm->playerTrans) return;
  if (transform().position().y - pm->playerTrans->position().y > kLeftBehind) SetEnabled(false);
}
