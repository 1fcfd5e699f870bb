/*
 * Flips a pause flag, then either tells the scene's onToggle or stops and restores the world's
 * time scale itself.
 */
#include "platform/backend/headless/PauseControl.hpp"

namespace eng {

bool PauseControl::Toggle() {
  if (!offered || !world) return false;
  paused_ = !paused_;
  if (onToggle) {
    onToggle(paused_);
    return true;
  }
  if (paused_) {
    // A scale already at 0 is remembered as 1, so that resuming sets time moving.
    scaleBefore_ = world->clock.timeScale > 0.f ? world->clock.timeScale : 1.f;
    world->clock.timeScale = 0.f;
  } else {
    world->clock.timeScale = scaleBefore_;
  }
  return true;
}

void PauseControl::OnSceneUnloaded() {
  if (paused_ && !onToggle && world) world->clock.timeScale = scaleBefore_;
  paused_ = false;
  offered = false;
  onToggle = nullptr;
}

}  // namespace eng
