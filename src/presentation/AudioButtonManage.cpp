#include "presentation/AudioButtonManage.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/scene/Debug.hpp"
#include "presentation/ProgressLink.hpp"
#include "presentation/SoundNames.hpp"

namespace {
// The music steps a few dB aside while a sound that must carry plays: the
// boss's warnings and the end of a level.
constexpr float kDuckDb = 5.f;
void DuckUnder(eng::Component& c, const eng::AudioClip* clip) {
  if (!clip) return;
  const SoundClass k = ClassOfClip(clip->name.c_str());
  if (k != SoundClass::warning && k != SoundClass::fanfare) return;
  const double seconds = clip->sampleRate > 0 && !clip->samples.empty()
                             ? double(clip->samples.size()) / clip->sampleRate
                             : 0.8;
  c.world().system<eng::Audio>().Duck(kDuckDb, seconds);
}
}  // namespace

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
  if (typeMusic < 0 || size_t(typeMusic) >= cliptTypeArr.size() || !cliptTypeArr[size_t(typeMusic)]) {
    eng::Debug::LogWarning("audio: the UI player has no sound " + std::to_string(typeMusic));
    return;
  }
  eng::AudioSource* src = audioMy.get();
  if (!src) return;
  src->clip = cliptTypeArr[size_t(typeMusic)];
  src->loop = false;
  src->Play();
  DuckUnder(*this, src->clip);
}

void AudioButtonManage::Play(int typeMusic) {
  if (AudioButtonManage* a = audioInstance.get()) a->ChangePlayAudio(typeMusic);
}
