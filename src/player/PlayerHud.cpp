#include "player/PlayerHud.hpp"

#include "battle/UIDragon.hpp"
#include "core/MainParameter.hpp"
#include "player/PlayerMove.hpp"

namespace {
// The battle controller's own members, when it has them.
template <class U>
eng::GameObject* ReplayOf(U* ui) {
  if constexpr (requires { ui->ui_ReplayWindow.get(); })
    return ui ? ui->ui_ReplayWindow.get() : nullptr;
  else
    return nullptr;
}
template <class U>
eng::GameObject* MaskOf(U* ui) {
  if constexpr (requires { ui->mask_Star.get(); })
    return ui ? ui->mask_Star.get() : nullptr;
  else
    return nullptr;
}
template <class U>
bool ReLifeOf(U* ui) {
  if constexpr (requires { ui->SetStabPosReLife(); }) {
    if (!ui) return false;
    ui->SetStabPosReLife();
    return true;
  } else {
    return false;
  }
}
template <class U>
bool StartOf(U* ui) {
  if constexpr (requires { ui->TouchGameStar(); }) {
    if (!ui) return false;
    ui->TouchGameStar();
    return true;
  } else {
    return false;
  }
}
// The controller's hit stuns only once it carries the stun itself.
template <class U>
bool HitOf(U* ui) {
  if constexpr (requires { ui->Charctor_Swoon(); }) {
    if (!ui) return false;
    ui->DragonCubeHit();
    return true;
  } else {
    return false;
  }
}
}  // namespace

eng::GameObject* PlayerHud::ReplayWindow() {
  if (auto* w = ReplayOf(UIDragon::uiDragonInstance.get())) return w;
  return replayWindow.get();
}

eng::GameObject* PlayerHud::StartMask() {
  if (auto* m = MaskOf(UIDragon::uiDragonInstance.get())) return m;
  return startMask.get();
}

void PlayerHud::SetStabPosReLife() {
  if (ReLifeOf(UIDragon::uiDragonInstance.get())) return;
  if (auto* w = ReplayWindow()) w->SetActive(false);
}

void PlayerHud::TouchGameStar() {
  if (StartOf(UIDragon::uiDragonInstance.get())) return;
  if (auto* hub = MainParameter::parameterInstance.get()) hub->RunGameTrue();
  if (auto* m = StartMask()) m->SetActive(false);
}

void PlayerHud::CubeHitPlayer() {
  if (HitOf(UIDragon::uiDragonInstance.get())) return;
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  if (pm && !pm->isSwoon) pm->SetGameSwoonFalse();
}
