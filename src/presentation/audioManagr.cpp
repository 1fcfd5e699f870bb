#include "presentation/audioManagr.hpp"

#include "core/MainParameter.hpp"

void audioManagr::Awake() {
  anudioInstance = this;
  // The board and the character ask for their sounds through the hub.
  if (auto* hub = MainParameter::parameterInstance.get()) {
    hub->hitAudio.Connect(this, &audioManagr::PlayHitAudio);
    hub->swoonAudio.Connect(this, &audioManagr::SwoonAudio);
    hub->dieAudio.Connect(this, &audioManagr::DieAudio);
    hub->redieAudio.Connect(this, &audioManagr::RedieAudio);
  }
}

void audioManagr::PlayHitAudio(COLOR_TYPE) {}
void audioManagr::SwoonAudio() {}
void audioManagr::DieAudio() {}
void audioManagr::RedieAudio() {}
