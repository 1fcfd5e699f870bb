/*
 * Start sounds the first showing; OnEnable, which runs before it, sounds later ones.
 */
#include "presentation/SoundOnShow.hpp"

#include "presentation/AudioButtonManage.hpp"

void SoundOnShow::Start() {
  started_ = true;
  AudioButtonManage::Play(sound);
}

void SoundOnShow::OnEnable() {
  if (started_) AudioButtonManage::Play(sound);
}
