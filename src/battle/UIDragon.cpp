#include "battle/UIDragon.hpp"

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
