#pragma once
// A single-voice sound player on a scene object: starting a sound replaces
// the one playing on this source. A source whose clip is a music piece plays
// it as the world's music (one at a time, always looping).
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/scene/Component.hpp"

namespace eng {

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  float volume = 1.f;  // 0..1
  bool loop = false;
  bool mute = false;   // keeps playing, silently
  bool playOnAwake = false;  // plays the clip whenever the source is enabled

  void SetClip(const std::string& name);  // from the clip library
  void Play();
  void Stop();
  // Plays another clip once, replacing the current sound; clip is unchanged.
  void PlayOneShot(const AudioClip* other, float volumeScale = 1.f);
  bool isPlaying() const;
  const AudioClip* playingClip() const;  // the sound heard now, or null
  double playingSince() const;
  double playingUntil() const;  // infinity when looping

  void OnEnable() override;
  void LateUpdate() override;  // carries volume and mute changes to the voice
  void OnDisable() override;
  void OnDestroy() override;

 private:
  class Audio* system() const;
  int EnsureVoice();
  float Effective(float scale) const { return mute ? 0.f : volume * scale; }
  int voice_ = -1;
  float scale_ = 1.f;
  bool musicOwner_ = false;  // this source started the current music
  float sentVolume_ = -1.f;
};

}  // namespace eng
