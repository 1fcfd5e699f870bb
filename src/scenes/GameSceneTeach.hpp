#pragma once
// What the tutorial, the sound and the animated UI add to the fight's screen:
// the level's picture tutorial, the pause panel's help button and sound
// switches, the windows' springs and the buttons' presses.
#include "platform/scene/World.hpp"
#include "scenes/GameSceneHud.hpp"

class MusicBgmSet;

namespace scenes {

void AddGameSceneTeach(eng::World& w, const HudObjects& hud, MusicBgmSet* music);

}  // namespace scenes
