#include "battle/UIDragon.hpp"

void UIDragon::Awake() { uiDragonInstance = this; }

void UIDragon::DragonCubeHit() {}
void UIDragon::Locke_CubeRemind() {}
