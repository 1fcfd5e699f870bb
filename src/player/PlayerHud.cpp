/*
 * Hides the replay window or, after calling the hub, the start mask; missing objects are skipped.
 */
#include "player/PlayerHud.hpp"

#include "core/MainParameter.hpp"

void PlayerHud::SetStabPosReLife() {
  if (auto* w = ReplayWindow()) w->SetActive(false);
}

void PlayerHud::TouchGameStar() {
  if (auto* hub = MainParameter::parameterInstance.get()) hub->RunGameTrue();
  if (auto* m = StartMask()) m->SetActive(false);
}
