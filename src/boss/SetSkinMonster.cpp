/*
 * Swaps the sprite's art variant for the palette at the battle controller's current skin index,
 * fetching the renderer and the index afresh on every call.
 */
#include "boss/SetSkinMonster.hpp"

#include "battle/UIDragon.hpp"
#include "platform/scene/Debug.hpp"

void SetSkinMonster::SetSkin() {
  renderMy = GetComponent<eng::SpriteRenderer>();
  if (!renderMy) return;
  const UIDragon* ui = UIDragon::uiDragonInstance.get();
  const int skin = ui ? ui->skinMonster_Index : 0;
  if (skin < 0 || skin >= int(matArr.size())) {
    eng::Debug::LogWarning("SetSkinMonster: no skin " + std::to_string(skin) + " on " + gameObject().name);
    return;
  }
  renderMy->sprite.variant = matArr[size_t(skin)];
}
