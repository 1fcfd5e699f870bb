/*
 * Plays UI sounds through the audio source found on its own object. The static Play forwards to
 * the registered instance, if any, and ChangePlayAudio checks the switch and the index before it
 * swaps the clip.
 */
#include "presentation/AudioButtonManage.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/scene/Debug.hpp"
#include "presentation/ProgressLink.hpp"
#include "presentation/SoundNames.hpp"

void AudioButtonManage::Awake() {
  if (audioInstance && audioInstance.get() != this) {
    world().Destroy(this);
    return;
  }
  audioInstance = this;
  audioMy = GetComponent<eng::AudioSource>();
}

void AudioButtonManage::ChangePlayAudio(int typeMusic) {
  if (!ProgressLink::SoundOn()) return;
  // An empty slot is treated like an index out of range: a warning, and the current sound is left
  // alone.
  if (typeMusic < 0 || size_t(typeMusic) >= cliptTypeArr.size() || !cliptTypeArr[size_t(typeMusic)]) {
    eng::Debug::LogWarning("audio: the UI player has no sound " + std::to_string(typeMusic));
    return;
  }
  eng::AudioSource* src = audioMy.get();
  if (!src) return;
  src->clip = cliptTypeArr[size_t(typeMusic)];
  src->loop = false;
  src->Play();
  DuckMusicUnder(world(), src->clip);
}

void AudioButtonManage::Play(int typeMusic) {
  if (AudioButtonManage* a = audioInstance.get()) a->ChangePlayAudio(typeMusic);
}
