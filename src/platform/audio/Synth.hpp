#pragma once
// A small deterministic synthesiser: sound effects are rendered from named
// recipes. A recipe is a list of tones mixed together, then an echo and a
// room, then scaled to its peak. Each tone is an oscillator (or noise) with a
// pitch sweep, an ADSR envelope, optional vibrato, frequency modulation,
// tremolo and drive, a gentle one-pole low-pass, and a resonant filter whose
// cut-off can sweep.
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

// The resonant filter of a tone (a state-variable filter): low-pass,
// high-pass or band-pass around its cut-off.
enum class Filter { None, LowPass, HighPass, BandPass };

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
  // The resonant filter: its cut-off sweeps exponentially from cutoff to
  // cutoffEnd (0 keeps cutoff); resonance is its Q (0.7 is flat, 5 rings).
  Filter filter = Filter::None;
  float cutoff = 1000, cutoffEnd = 0;
  float resonance = 0.7f;
  // Frequency modulation of a periodic wave by a sine at fmRatio times its
  // pitch; the index goes linearly from fmIndex to fmIndexEnd (bells, metal).
  float fmRatio = 0, fmIndex = 0, fmIndexEnd = 0;
  float tremoloHz = 0, tremoloDepth = 0;  // depth 0..1 of an amplitude wobble
  float drive = 0;                        // soft clipping before the envelope; 0 is clean
};

struct Recipe {
  std::string name;
  std::string purpose;  // what it is played for
  std::vector<Tone> tones;
  float peak = 0.8f;    // the mix is scaled so its loudest sample is this
  // An echo: the mix repeats every echoDelay seconds, each repeat
  // echoFeedback of the one before, mixed in at echoMix.
  float echoDelay = 0, echoFeedback = 0, echoMix = 0;
  // A room around the sound: reverb is the share of the reverberated sound
  // (0 dry), roomSize 0..1 how long it rings.
  float reverb = 0, roomSize = 0.5f;
  // Seconds added after the last tone for the echo and the room to die away.
  float tail = 0;
};

class Synth {
 public:
  explicit Synth(int sampleRate = AudioClip::kSampleRate) : rate_(sampleRate) {}
  int sampleRate() const { return rate_; }
  // The whole sound: as long as its longest tone plus the tail, starting and
  // ending at 0.
  std::vector<float> Render(const Recipe& r) const;
  // The number of samples Render gives, without rendering.
  size_t SampleCount(const Recipe& r) const;
  // One tone alone, unscaled.
  std::vector<float> RenderTone(const Tone& t) const;
  AudioClip MakeClip(const Recipe& r) const;

 private:
  // A tone's first sample and its number of samples; false when it has none.
  bool Span(const Tone& t, int& first, int& count) const;
  void AddTone(const Tone& t, std::vector<float>& out) const;
  int rate_;
};

// Note number (69 = A4 = 440 Hz) to frequency.
float NoteHz(float midiNote);

}  // namespace eng
