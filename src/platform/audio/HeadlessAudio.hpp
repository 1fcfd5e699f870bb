#pragma once
// The silent back end. It keeps exactly what would be heard: which clip plays
// on which voice, since when and until when (by the clip's length; for ever
// when looping), the current music, and a log of every sound started.
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.hpp"

namespace eng {

class HeadlessAudio : public AudioBackend {
 public:
  static constexpr double kForever = std::numeric_limits<double>::infinity();

  struct VoiceRecord {
    std::string owner;  // the name of the source's object
    std::string clip;   // empty: nothing started yet
    double since = 0;
    double until = 0;  // kForever for a looping clip
    bool loop = false;
    float volume = 1;
  };
  struct Event {
    double at = 0;
    int voice = -1;  // -1: music
    std::string clip;  // empty: a stop
  };

  const char* name() const override { return "headless"; }
  void Open(int voice, const std::string& owner) override;
  void Release(int voice) override;
  void Play(int voice, const AudioClip& clip, float volume, bool loop, double now) override;
  void Stop(int voice, double now) override;
  void SetVolume(int voice, float volume) override;
  void PlayMusic(const AudioClip& music, float volume, double now) override;
  void StopMusic(double now) override;
  void SetMusicVolume(float volume) override;

  // The record of a voice whose sound is still sounding at time t, or null.
  const VoiceRecord* PlayingAt(int voice, double t) const;
  // The last thing started on a voice (finished or not), or null.
  const VoiceRecord* Last(int voice) const;
  // The voice of the source on the object of that name, or -1.
  int FindVoice(const std::string& owner) const;
  const std::string& music() const { return music_; }  // empty: none
  double musicSince() const { return musicSince_; }
  float musicVolume() const { return musicVolume_; }
  const std::vector<Event>& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // Keeps at least the last n events of the log and at most 2n (0: all of
  // them, the default), for a long run that makes no sound file of its log.
  void KeepLast(size_t n) { keepLast_ = n; }
  // How much of the log a reader has taken already (the simulator's dumps
  // list the sounds started since the last one).
  size_t logMark = 0;

 private:
  std::map<int, VoiceRecord> voices_;
  std::string music_;
  double musicSince_ = 0;
  float musicVolume_ = 1;
  void Logged();
  std::vector<Event> log_;
  size_t keepLast_ = 0;
};

}  // namespace eng
