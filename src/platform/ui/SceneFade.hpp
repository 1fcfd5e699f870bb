#pragma once
// The scene transition: an overlay over every canvas fades to a colour, the
// scene loads, then the overlay fades back out and goes away. It runs on
// unscaled time (a paused game still changes scene), survives the load, and
// catches taps while it is up, so nothing is pressed mid-transition.
//
// As a component it carries its settings (the scene, the duration, the
// colour), set by the scene data and changed by code before FadeAndLoad().
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"

namespace eng {

class SceneFade : public Component {
 public:
  std::string sceneName;
  float duration = 1.f;        // seconds for each half: to the colour, and back
  glm::vec4 color{0.f, 0.f, 0.f, 1.f};

  // Starts the transition with this component's settings.
  bool FadeAndLoad();
  // Fades to `colour` over `seconds`, loads `sceneName`, fades back over
  // `seconds`. False, with a message, when the scene does not exist or a
  // transition is already running (the first one goes on).
  static bool FadeAndLoad(World& world, const std::string& sceneName, const glm::vec4& colour, float seconds);

  static bool IsFading(World& world);
  // The overlay's current opacity (0 when no transition runs).
  static float OverlayAlpha(World& world);

  // The overlay canvas's sorting order: above every game canvas.
  static constexpr int kSortingOrder = 30000;
};

}  // namespace eng
