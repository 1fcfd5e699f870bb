#pragma once
// The sound of a scene: its UI sound player, its music, and in the fight the
// game's sound player, with the clips of each slot.
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/scene/World.hpp"
#include "presentation/SoundNames.hpp"

class audioManagr;
class AudioButtonManage;
class MusicBgmSet;

namespace scenes {

struct SceneAudio {
  audioManagr* game = nullptr;
  AudioButtonManage* ui = nullptr;
  MusicBgmSet* music = nullptr;
};

// The clips of audioManagr's slots and of AudioButtonManage's sounds, in order.
std::vector<const eng::AudioClip*> FightSounds();
std::vector<const eng::AudioClip*> UiSounds();

// The fight's tune for a level: the boss tune on the boss levels.
Bgm FightTune(int level);

// Makes the players (the game's only with gamePlayer) and the scene's music,
// which starts on the first frame when the music switch is on.
SceneAudio BuildSceneAudio(eng::World& w, Bgm tune, bool gamePlayer);

}  // namespace scenes
