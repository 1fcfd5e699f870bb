#include "presentation/audioManagr.hpp"

#include <iterator>

#include "core/MainParameter.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/scene/Debug.hpp"
#include "presentation/ProgressLink.hpp"
#include "presentation/SoundNames.hpp"

void audioManagr::Awake() {
  anudioInstance = this;
  if (!audioMy) audioMy = GetComponent<eng::AudioSource>();
  // PlayFightAudio tests this copy and does not ask ProgressLink again.
  audioStateSave = ProgressLink::SoundOn();
  // The board and the character ask for their sounds through the hub.
  if (auto* hub = MainParameter::parameterInstance.get()) {
    hub->hitAudio.Connect(this, &audioManagr::PlayHitAudio);
    hub->swoonAudio.Connect(this, &audioManagr::SwoonAudio);
    hub->dieAudio.Connect(this, &audioManagr::DieAudio);
    hub->redieAudio.Connect(this, &audioManagr::RedieAudio);
    hub->clearAudio.Connect(this, [this] { PlayFightAudio(kChainClear); });
  }
}

void audioManagr::PlayHitAudio(COLOR_TYPE baseMy) {
  PlayFightAudio(baseMy == COLOR_TYPE::Stone ? kStone : baseMy == COLOR_TYPE::Air ? kAir : kHit);
}

// Swooning shares the stone slot, so changing that clip changes both sounds.
void audioManagr::SwoonAudio() { PlayFightAudio(kStone); }
void audioManagr::RedieAudio() { PlayFightAudio(kRedie); }
void audioManagr::DieAudio() { PlayFightAudio(kDie); }

void audioManagr::PlayFightAudio(int slot) {
  if (!audioStateSave) return;
  if (slot < 0 || size_t(slot) >= hitcliptArr.size() || !hitcliptArr[size_t(slot)]) {
    eng::Debug::LogWarning("audio: the game player has no sound in slot " + std::to_string(slot));
    return;
  }
  eng::AudioSource* src = audioMy.get();
  if (!src) return;
  src->clip = hitcliptArr[size_t(slot)];
  if (slot == kHit && !drillVariants.empty()) {
    // A fixed round of the versions, no two the same in a row; it draws on
    // no random numbers, so a replay's fight goes as it went.
    static constexpr int kRound[] = {0, 2, 1, 3, 0, 3, 2, 1, 3, 0, 1, 2};
    const int v = kRound[size_t(drillTurn_)] % int(drillVariants.size());
    drillTurn_ = (drillTurn_ + 1) % int(std::size(kRound));
    if (drillVariants[size_t(v)]) src->clip = drillVariants[size_t(v)];
  }
  src->loop = false;
  src->Play();
  DuckMusicUnder(world(), src->clip);
}
