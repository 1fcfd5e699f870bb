#pragma once
// The game's own music, composed here and written as MIDI, one tune a scene,
// each a loop of whole bars in two sections:
//   music_map    the level-select map: a light walking tune in C major
//   music_fight  a fight: a driving tune in A minor
//   music_boss   a fight on a boss level: heavy and urgent, in D minor
//   music_win    the win scene: a brass fanfare in C major
//   music_shop   the shop: a calm bossa in F major
//   music_lose   the loss: a slow oboe tune in A minor that turns to C major
#include <vector>

#include "platform/audio/AudioClip.hpp"

std::vector<eng::AudioClip> MakeTunes();
