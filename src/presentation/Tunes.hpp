#pragma once
// The game's own music, composed here and written as MIDI:
//   music_map     the level-select map: a light walking tune
//   music_battle  the fight: a driving tune in a minor key
//   music_shop    the shop and the result screens: a calm tune
#include <vector>

#include "platform/audio/AudioClip.hpp"

std::vector<eng::AudioClip> MakeTunes();
