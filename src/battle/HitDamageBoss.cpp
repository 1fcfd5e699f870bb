/*
 * Plays one boss damage number for each activation. OnEnable reads the damage from the
 * controller's atkNumhead, so that field has to be set before the object is switched on.
 * SetTextJump then builds one sequence of drop, jump and callback, and the boss loses health only
 * in that callback. It also puts the object back where Awake found it, so the next activation
 * starts from the same place.
 */
#include "battle/HitDamageBoss.hpp"

#include <string>

#include "battle/UIDragon.hpp"
#include "platform/tween/Shortcuts.hpp"

void HitDamageBoss::Awake() {
  rectMy = &gameObject().transformAs<eng::RectTransform>();
  rectMy->Sync();  // its place under its parent
  if (transform().childCount() > 0) textMy = transform().GetChild(0)->gameObject().GetComponent<eng::Text>();
  const glm::vec3 p = transform().localPosition();
  origenPos = {p.x, p.y};
}

void HitDamageBoss::OnEnable() {
  if (UIDragon* ui = UIDragon::uiDragonInstance.get()) SetTextJump(ui->atkNumhead);
}

void HitDamageBoss::SetTextJump(int damageNum) {
  rectMy_Sq.Kill();
  rectMy_Sq = eng::NewSequence();
  rectMy_Sq.SetLink(&gameObject());
  if (textMy) {
    textMy->text = std::to_string(damageNum);
    // The number drops onto its place from a little above it.
    eng::Transform& t = textMy->transform();
    if (auto* r = textMy->rectTransform()) r->Sync();
    const float y = t.localPosition().y;
    rectMy_Sq.Append(eng::DOLocalMoveY(t, y + 100.f, kDropSeconds).From().SetEase(eng::Ease::OutBounce));
  }
  UIDragon* ui = UIDragon::uiDragonInstance.get();
  const glm::vec2 to = ui ? ui->BandPoint(kTarget) : kTarget;
  rectMy_Sq.Append(
      eng::DOLocalJump(transform(), {to.x, to.y, 0.f}, 100.f, 1, kJumpSeconds).SetEase(eng::Ease::OutQuad));
  // With a text this runs about 0.7 seconds later (0.2 drop, 0.5 jump), so both objects are
  // checked again.
  eng::Ref<HitDamageBoss> self(this);
  rectMy_Sq.AppendCallback([self, damageNum] {
    if (!self) return;
    if (UIDragon* ui = UIDragon::uiDragonInstance.get()) ui->ReduceBossBlood(damageNum);
    self->transform().SetLocalPosition({self->origenPos.x, self->origenPos.y, 0.f});
    self->gameObject().SetActive(false);
  });
}
