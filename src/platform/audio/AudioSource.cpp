/*
 * Turns play, stop and volume requests on a scene object into calls on the world's Audio system.
 * Effects use a voice opened for the first of them and kept until OnDestroy; music takes the
 * world's single music slot. A non-null music_ puts the source in music mode, so the queries look
 * at it before the voice.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <limits>

#include "platform/audio/Audio.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

namespace eng {

// StartSound passes true and uses the result unchecked; the other callers pass false and take null
// as nothing playing.
Audio* AudioSource::system(bool make) const {
  World& w = world();
  return make ? &w.system<Audio>() : w.findSystem<Audio>();
}

bool AudioSource::SetClip(const std::string& name) {
  clip = Audio::Clip(name);
  return clip != nullptr;
}

void AudioSource::StartSound(const AudioClip& c, float scale, bool looping) {
  if (!isActiveAndEnabled()) return;  // an inactive source is silent
  Audio* a = system(true);
  scale_ = std::clamp(scale, 0.f, 1.f);
  if (c.isMusic()) {
    // Music is the world's: this source's own effect, if any, gives way.
    if (voice_ >= 0) a->StopOn(voice_);
    music_ = &c;
    a->PlayMusic(&c, Level());
    return;
  }
  // Ends the music this source started, but leaves a piece that has since replaced it playing.
  if (music_ && a->currentMusic() == music_) a->StopMusic();
  music_ = nullptr;
  if (voice_ < 0) voice_ = a->OpenVoice(gameObject().name);
  a->PlayOn(voice_, c, Level(), looping);
}

void AudioSource::Play() {
  if (!clip) {
    // Warns once per source, since the flag is never cleared; a Play repeated every frame would
    // otherwise flood the log.
    if (!warnedNoClip_)
      Debug::LogWarning("audio: the source on '" + gameObject().name + "' was asked to play but has no clip");
    warnedNoClip_ = true;
    return;
  }
  StartSound(*clip, 1.f, loop);
}

void AudioSource::PlayOneShot(const AudioClip* other, float volumeScale) {
  if (!other) {
    Debug::LogWarning("audio: a one-shot on '" + gameObject().name + "' was given no clip");
    return;
  }
  StartSound(*other, volumeScale, false);
}

void AudioSource::Stop() {
  Audio* a = system(false);
  if (!a) return;
  if (music_ && a->currentMusic() == music_) a->StopMusic();
  music_ = nullptr;
  if (voice_ >= 0) a->StopOn(voice_);
}

bool AudioSource::isPlaying() const {
  Audio* a = system(false);
  if (!a) return false;
  if (music_) return a->currentMusic() == music_;
  return voice_ >= 0 && a->VoicePlaying(voice_);
}

const AudioClip* AudioSource::playingClip() const {
  Audio* a = system(false);
  if (!a) return nullptr;
  if (music_) return a->currentMusic() == music_ ? music_ : nullptr;
  return voice_ >= 0 ? a->VoiceClip(voice_) : nullptr;
}

double AudioSource::playingSince() const {
  Audio* a = system(false);
  if (!a) return 0;
  if (music_) return a->musicSince();
  return voice_ >= 0 ? a->VoiceSince(voice_) : 0;
}

double AudioSource::playingUntil() const {
  Audio* a = system(false);
  if (!a) return 0;
  if (music_) return a->currentMusic() == music_ ? std::numeric_limits<double>::infinity() : 0.0;
  return voice_ >= 0 ? a->VoiceUntil(voice_) : 0;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::LateUpdate() {
  Audio* a = system(false);
  if (!a) return;
  if (music_) {
    // Naming the piece already playing keeps it going and passes the new gain: volume 0.5 with
    // scale_ 0.5 gives 0.25. Without the check, a source whose music was replaced would put it
    // back every frame.
    if (a->currentMusic() == music_) a->PlayMusic(music_, Level());
  } else if (voice_ >= 0 && a->VoicePlaying(voice_)) {
    a->SetVoiceVolume(voice_, Level());
  }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  // Stop needs voice_ still set, so the voice is closed and forgotten only afterwards.
  Stop();
  if (Audio* a = system(false); a && voice_ >= 0) a->CloseVoice(voice_);
  voice_ = -1;
}

}  // namespace eng
