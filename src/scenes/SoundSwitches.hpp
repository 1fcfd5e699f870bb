#pragma once
// The music and sound switches of a settings panel: two round two-state
// buttons with their words below, and the panel's MusicChangeSet. They are
// named "music" and "sound" for the simulator's press.
#include "platform/scene/World.hpp"

class MusicBgmSet;
class MusicChangeSet;
class ButtonAniEffect;
namespace eng {
class Button;
}

namespace scenes {

// The switches side by side, centred on `at` under parent; music turns the
// scene's music on and off.
MusicChangeSet* BuildSoundSwitches(eng::World& w, eng::Transform* parent, glm::vec2 at, MusicBgmSet* music);

// Makes a plain button an animated one: its click handlers move to the
// animation's, which runs them 0.1 s after the press and takes one press a
// second; the button stays for its pressed look and for the simulator.
ButtonAniEffect* AnimateButton(eng::GameObject* button, int sound, bool unscaled);

// A plain button that clicks through the scene's UI player when it is
// clicked, as the animated ones do; the button itself, for chaining.
eng::Button* Clicking(eng::Button* button, int sound);

}  // namespace scenes
