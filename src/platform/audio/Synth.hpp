#pragma once
// A small deterministic synthesiser: sound effects are rendered from named
// recipes. A recipe is a list of tones mixed together;
// each tone is an oscillator (or noise) with a pitch sweep, an ADSR envelope,
// optional vibrato and a gentle low-pass filter to round off harsh edges.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace eng {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds; sustain is a level in 0..1. The
// level rises from 0, falls to sustain, holds, and returns to exactly 0 at
// the end of the note.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.6f;
  float release = 0.08f;
  // Level at t seconds into a note lasting length seconds (release included).
  float Level(float t, float length) const;
};

enum class Sweep { Linear, Exponential };

struct Tone {
  Wave wave = Wave::Sine;
  float start = 0;       // seconds from the start of the sound
  float length = 0.2f;   // seconds, release included
  float freq = 440;      // Hz at the start
  float freqEnd = 0;     // Hz at the end; 0 keeps freq
  Sweep sweep = Sweep::Exponential;
  float gain = 0.5f;
  Envelope env;
  float duty = 0.5f;          // square waves: fraction of the period high
  float vibratoHz = 0, vibratoCents = 0;
  float lowpassHz = 0;        // 0: no filter
  uint32_t seed = 1;          // noise
};

struct Recipe {
  std::string name;
  std::string purpose;  // what it is played for
  std::vector<Tone> tones;
  float peak = 0.8f;    // the mix is scaled so its loudest sample is this
};

class Synth {
 public:
  explicit Synth(int sampleRate = AudioClip::kSampleRate) : rate_(sampleRate) {}
  int sampleRate() const { return rate_; }
  // The whole sound: as long as its longest tone, starting and ending at 0.
  std::vector<float> Render(const Recipe& r) const;
  // One tone alone, unscaled.
  std::vector<float> RenderTone(const Tone& t) const;
  AudioClip MakeClip(const Recipe& r) const;

 private:
  void AddTone(const Tone& t, std::vector<float>& out) const;
  int rate_;
};

// Note number (69 = A4 = 440 Hz) to frequency.
float NoteHz(float midiNote);

}  // namespace eng
