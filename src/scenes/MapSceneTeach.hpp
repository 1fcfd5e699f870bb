#pragma once
// What the sound, the dialogue and the animated UI add to the level map: its
// tune and sound players, the first-visit dialogue, the marker that speaks,
// clouds drifting over the sky, the settings panel with the two switches,
// and the dialogs' springs.
#include "platform/scene/World.hpp"

namespace scenes {

// content: the scrolled map; marker: the marker's picture (the cat).
void AddMapSceneTeach(eng::World& w, eng::GameObject* content, eng::GameObject* marker);

}  // namespace scenes
