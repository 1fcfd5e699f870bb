#pragma once
// A sound the engine can play: a short effect made of PCM samples, or a
// music piece (a Standard MIDI File that loops as a whole).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
  static constexpr int kSampleRate = 44100;

  std::string name;
  // Effects: mono samples in -1..1 at sampleRate.
  int sampleRate = kSampleRate;
  std::vector<float> samples;
  // A deferred effect (eng::Audio::Deferred) not made yet: the number of
  // samples it will have, so that its length is known before.
  size_t plannedSamples = 0;
  // Music: the bytes of a Standard MIDI File and the length of one loop.
  std::vector<uint8_t> midi;
  double musicSeconds = 0;

  bool isMusic() const { return !midi.empty(); }
  // Seconds of one play (one loop for music).
  double length() const {
    const size_t n = samples.empty() ? plannedSamples : samples.size();
    return isMusic() ? musicSeconds : (sampleRate > 0 ? double(n) / sampleRate : 0.0);
  }
};

}  // namespace eng
