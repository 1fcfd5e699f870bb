#include "battle/UIDragon.hpp"

#include "board/CubeBase.hpp"
#include "core/MainParameter.hpp"
#include "player/PlayerMove.hpp"

void UIDragon::Awake() {
  uiDragonInstance = this;
  if (auto* hub = MainParameter::parameterInstance.get()) {
    hub->cubeHitPlayer.Connect(this, &UIDragon::DragonCubeHit);
    hub->bossHitPlayer.Connect(this, &UIDragon::DragonCubeHit);
    hub->lockedCubeDrilled.Connect(this, &UIDragon::Locke_CubeRemind);
  }
}

void UIDragon::DragonCubeHit() {
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  if (pm && !pm->isSwoon) pm->SetGameSwoonFalse();
}

void UIDragon::Locke_CubeRemind() {}

namespace {
void ShowIcon(CubeBase* cube, const eng::SpriteRef& picture) {
  if (!cube->targetMesh || !cube->sprite_Icon) cube->IntCubeBaseMesh();
  if (!cube->sprite_Icon) return;
  cube->sprite_Icon->sprite = picture;
  cube->sprite_Icon->SetEnabled(true);
}
}  // namespace

void UIDragon::SetSkillSprite(CubeBase* cube, int kind) {
  if (!cube || kind < 0 || kind >= kLockIcon) return;
  ShowIcon(cube, skillIconSprites[size_t(kind)]);
  cube->SetMyBaseColor(COLOR_TYPE::Air);
  if (cube->targetMesh) cube->targetMesh->SetEnabled(false);
  cube->typeAir_OrSkill = kind;
}

void UIDragon::SetSkillSprite(CubeBase* cube) {
  if (!cube) return;
  ShowIcon(cube, skillIconSprites[kLockIcon]);
  cube->lockedObj = true;
}
