#pragma once
// The game's own music, composed here and written as MIDI at start-up:
//   music_map     the level-select map: a light walking tune
//   music_battle  the fight: a driving tune in a minor key
//   music_shop    the shop and the result screens: a calm tune
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace eng {

std::vector<AudioClip> MakeTunes();

}  // namespace eng
