#pragma once
// Whether the running scene can be paused, and the pause itself.
//
// A scene that offers pause says so in its scene data:
//     world.system<eng::PauseControl>().offered = true;
// and may hand over its own pause (to show a pause window, say):
//     world.system<eng::PauseControl>().onToggle = [](bool paused) { ... };
// Esc in the window then calls Toggle(). Without onToggle, Toggle sets the
// time scale to 0 and back to the scale it had before. Loading another scene
// takes the offer away and ends a plain pause.
#include <functional>

#include "platform/scene/World.hpp"

namespace eng {

class PauseControl : public System {
 public:
  bool offered = false;
  std::function<void(bool paused)> onToggle;

  bool paused() const { return paused_; }
  // False, doing nothing, when the scene offers no pause.
  bool Toggle();
  void OnSceneUnloaded() override;

 private:
  bool paused_ = false;
  float scaleBefore_ = 1.f;
};

}  // namespace eng
