#pragma once
// What the audio system asks of a back end (the SDL mixer, or the silent
// headless one). Voices are numbered by the system, one per audio source;
// a new Play on a voice replaces whatever that voice was playing. Times are
// the world's unscaled seconds, the clock sounds play on.
#include <string>

#include "platform/audio/AudioClip.hpp"

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // A voice comes into use for the source named owner, or goes out of use.
  virtual void Open(int voice, const std::string& owner) {}
  virtual void Release(int voice) {}
  // volume is the effective gain in 0..1 (0 when muted).
  virtual void Play(int voice, const AudioClip& clip, float volume, bool loop, double now) = 0;
  virtual void Stop(int voice, double now) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // One music piece at a time, always looping.
  virtual void PlayMusic(const AudioClip& music, float volume, double now) = 0;
  virtual void StopMusic(double now) = 0;
  virtual void SetMusicVolume(float volume) = 0;
};

}  // namespace eng
