#pragma once
// A single-voice sound player on a scene object: starting a sound replaces
// the one playing on this source. A source whose clip is a music piece plays
// it as the world's music (one at a time, always looping). Deactivating the
// source stops its sound.
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/scene/Component.hpp"

namespace eng {

class Audio;

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  float volume = 1.f;        // 0..1
  bool loop = false;
  bool mute = false;         // keeps playing, silently
  bool playOnAwake = false;  // plays the clip each time the source is enabled

  // From the clip library; false (with a warning naming it) when unknown.
  bool SetClip(const std::string& name);
  void Play();
  void Stop();
  // Plays another clip once, replacing the current sound; clip is unchanged.
  void PlayOneShot(const AudioClip* other, float volumeScale = 1.f);
  bool isPlaying() const;
  const AudioClip* playingClip() const;  // the sound heard now, or null
  double playingSince() const;
  double playingUntil() const;  // infinity when looping
  int voice() const { return voice_; }

  void OnEnable() override;
  void LateUpdate() override;  // carries volume and mute changes to the sound
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Audio* system(bool make) const;
  void StartSound(const AudioClip& c, float scale, bool looping);
  float Level() const { return mute ? 0.f : volume * scale_; }
  int voice_ = -1;
  float scale_ = 1.f;
  const AudioClip* music_ = nullptr;  // the music this source started
  bool warnedNoClip_ = false;
};

}  // namespace eng
