#pragma once
// The game's animals and a boss put together from their layered art on a
// canvas, for screens that show them outside the fight (the advert short).
// Each part hangs on a joint placed where the part turns, as the fight's rigs
// place them, so a turn of a joint (a tween of its rotation) moves the part
// and what rides on it. Sizes are in model units times `unit` canvas units.
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/World.hpp"

namespace eng {
class Image;
}  // namespace eng

namespace scenes {

struct UiAnimal {
  eng::Ref<eng::Transform> root;  // at the feet
  eng::Ref<eng::Transform> body, head, armBack, armFront, earBack, earFront, tail;
  eng::Ref<eng::Image> eyes;      // eyes_front_open, _focus, _happy, ...
  eng::Ref<eng::GameObject> pickaxe;  // in the front paw, hidden until used
  std::string animal;
  // Swaps the eyes: "open", "focus", "happy", "closed".
  void Eyes(const std::string& look) const;
};

// A front-facing animal ("rabbit", "cat", "bear") standing at pos.
UiAnimal BuildUiAnimal(eng::World& w, eng::Transform* parent, const std::string& animal, glm::vec2 pos, float unit);

struct UiBoss {
  eng::Ref<eng::Transform> root;  // on the ground under its middle
  eng::Ref<eng::Transform> body, head, wingL, wingR, armL, armR, tail;
  eng::Ref<eng::Image> mouth, eyes;
  // Opens or shuts the jaw.
  void Roar(bool open) const;
};

// The dragon in the given skin palette ("boss_red", ...).
UiBoss BuildUiDragon(eng::World& w, eng::Transform* parent, glm::vec2 pos, float unit, const std::string& skin);

}  // namespace scenes
