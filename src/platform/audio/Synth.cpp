#include "platform/audio/Synth.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Deterministic noise: xorshift32, white in -1..1.
struct Noise {
  uint32_t s;
  explicit Noise(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return float(s) / 2147483648.f - 1.f;
  }
};

// One sample of a periodic wave at phase p in [0, 1).
float Osc(Wave w, double p, float duty) {
  switch (w) {
    case Wave::Sine:
      return float(std::sin(kTwoPi * p));
    case Wave::Square:
      return p < duty ? 1.f : -1.f;
    case Wave::Triangle:
      return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Saw:
      return float(2 * p - 1);
    case Wave::Noise:
      break;
  }
  return 0.f;
}
}  // namespace

float NoteHz(float midiNote) { return 440.f * std::pow(2.f, (midiNote - 69.f) / 12.f); }

float Envelope::Level(float t, float length) const {
  if (t <= 0 || t >= length || length <= 0) return 0.f;
  // Squeeze the stages proportionally when the note is shorter than them.
  float a = std::max(attack, 0.f), d = std::max(decay, 0.f), r = std::max(release, 0.f);
  float total = a + d + r;
  if (total > length) {
    float k = length / total;
    a *= k, d *= k, r *= k;
  }
  float s = std::clamp(sustain, 0.f, 1.f);
  float relStart = length - r;
  float level;
  if (t < a)
    level = t / a;
  else if (t < a + d)
    level = 1.f - (1.f - s) * ((t - a) / d);
  else
    level = s;
  if (t > relStart) {
    // The release starts from wherever the note stands and ends at 0.
    float from = relStart < a ? relStart / a : (relStart < a + d ? 1.f - (1.f - s) * ((relStart - a) / d) : s);
    level = std::min(level, from * (1.f - (t - relStart) / r));
  }
  return std::clamp(level, 0.f, 1.f);
}

void Synth::AddTone(const Tone& t, std::vector<float>& out) const {
  const int first = int(std::lround(double(t.start) * rate_));
  const int count = int(std::lround(double(t.length) * rate_));
  if (count <= 0 || first < 0) return;
  if (out.size() < size_t(first + count)) out.resize(first + count, 0.f);
  const float f0 = std::max(t.freq, 1.f);
  const float f1 = t.freqEnd > 0 ? t.freqEnd : f0;
  Noise noise(t.seed);
  float held = 0;  // noise pitch: a new random value each period of freq
  double phase = 0, vibPhase = 0;
  // One-pole low-pass, coefficient from the cut-off frequency.
  const float alpha = t.lowpassHz > 0 ? float(1 - std::exp(-kTwoPi * t.lowpassHz / rate_)) : 1.f;
  float lp = 0;
  // The sweep advances by a constant step (linear) or ratio (exponential)
  // per sample, so the pitch lands on freqEnd at the last sample.
  const double steps = count > 1 ? double(count - 1) : 1.0;
  const double linStep = (double(f1) - f0) / steps;
  const double ratio = std::pow(double(f1) / f0, 1.0 / steps);
  double sweptHz = f0;
  const double vibDepth = t.vibratoCents / 1200.0;
  for (int i = 0; i < count; ++i) {
    const float u = count > 1 ? float(i) / float(count - 1) : 0.f;
    double f = sweptHz;
    sweptHz = t.sweep == Sweep::Linear ? sweptHz + linStep : sweptHz * ratio;
    if (t.vibratoHz > 0 && t.vibratoCents != 0) {
      f *= std::exp2(vibDepth * std::sin(kTwoPi * vibPhase));
      vibPhase += double(t.vibratoHz) / rate_;
    }
    const double prev = phase;
    phase += f / rate_;
    phase -= std::floor(phase);
    float v;
    if (t.wave == Wave::Noise) {
      if (phase < prev || i == 0) held = noise.Next();
      v = held;
    } else {
      v = Osc(t.wave, phase, t.duty);
    }
    lp += alpha * (v - lp);
    // Envelope time runs 0..length over the samples, so the first and the
    // last sample of every tone are exactly silent.
    out[first + i] += lp * t.gain * t.env.Level(u * t.length, t.length);
  }
}

std::vector<float> Synth::RenderTone(const Tone& t) const {
  std::vector<float> out;
  Tone at0 = t;
  at0.start = 0;
  AddTone(at0, out);
  return out;
}

std::vector<float> Synth::Render(const Recipe& r) const {
  std::vector<float> out;
  for (const Tone& t : r.tones) AddTone(t, out);
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  if (peak > 0) {
    const float k = r.peak / peak;
    for (float& s : out) s *= k;
  }
  return out;
}

AudioClip Synth::MakeClip(const Recipe& r) const {
  AudioClip c;
  c.name = r.name;
  c.sampleRate = rate_;
  c.samples = Render(r);
  return c;
}

}  // namespace eng
