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

bool Synth::Span(const Tone& t, int& first, int& count) const {
  first = int(std::lround(double(t.start) * rate_));
  count = int(std::lround(double(t.length) * rate_));
  return count > 0 && first >= 0;
}

size_t Synth::SampleCount(const Recipe& r) const {
  size_t n = 0;
  int first = 0, count = 0;
  for (const Tone& t : r.tones)
    if (Span(t, first, count)) n = std::max(n, size_t(first + count));
  if (r.tail > 0) n += size_t(std::lround(double(r.tail) * rate_));
  return n;
}

void Synth::AddTone(const Tone& t, std::vector<float>& out) const {
  int first = 0, count = 0;
  if (!Span(t, first, count)) return;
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
  // The resonant filter (a state-variable filter in its trapezoidal form,
  // stable at any cut-off): its two integrator states.
  double ic1 = 0, ic2 = 0;
  const double c0 = std::clamp(double(t.cutoff), 10.0, rate_ * 0.45);
  const double c1 = t.cutoffEnd > 0 ? std::clamp(double(t.cutoffEnd), 10.0, rate_ * 0.45) : c0;
  const double k = 1.0 / std::max(0.1f, t.resonance);
  double modPhase = 0, tremPhase = 0;
  const double drive = std::max(0.f, t.drive);
  const double driveNorm = drive > 0 ? std::tanh(1.0 + drive) : 1.0;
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
    } else if (t.fmRatio > 0 && (t.fmIndex != 0 || t.fmIndexEnd != 0)) {
      const double index = t.fmIndex + (t.fmIndexEnd - t.fmIndex) * u;
      const double mod = index * std::sin(kTwoPi * modPhase) / kTwoPi;
      modPhase += f * t.fmRatio / rate_;
      modPhase -= std::floor(modPhase);
      double p = phase + mod;
      v = Osc(t.wave, p - std::floor(p), t.duty);
    } else {
      v = Osc(t.wave, phase, t.duty);
    }
    if (drive > 0) v = float(std::tanh((1.0 + drive) * v) / driveNorm);
    lp += alpha * (v - lp);
    float x = lp;
    if (t.filter != Filter::None) {
      const double fc = c0 * std::pow(c1 / c0, double(u));
      const double g = std::tan(kTwoPi * 0.5 * fc / rate_);
      const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
      const double v3 = x - ic2;
      const double v1 = a1 * ic1 + a2 * v3;
      const double v2 = ic2 + a2 * ic1 + a3 * v3;
      ic1 = 2 * v1 - ic1;
      ic2 = 2 * v2 - ic2;
      x = float(t.filter == Filter::LowPass ? v2 : t.filter == Filter::BandPass ? v1 : x - k * v1 - v2);
    }
    if (t.tremoloHz > 0 && t.tremoloDepth > 0) {
      x *= float(1.0 - t.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * tremPhase)));
      tremPhase += double(t.tremoloHz) / rate_;
    }
    // Envelope time runs 0..length over the samples, so the first and the
    // last sample of every tone are exactly silent.
    out[first + i] += x * t.gain * t.env.Level(u * t.length, t.length);
  }
}

std::vector<float> Synth::RenderTone(const Tone& t) const {
  std::vector<float> out;
  Tone at0 = t;
  at0.start = 0;
  AddTone(at0, out);
  return out;
}

namespace {

// Repeats of the sound, each echoFeedback of the one before.
void AddEcho(std::vector<float>& s, int delay, float feedback, float mix) {
  if (delay <= 0 || mix <= 0) return;
  std::vector<float> e(s.size(), 0.f);
  for (size_t i = size_t(delay); i < s.size(); ++i) e[i] = s[i - size_t(delay)] + feedback * e[i - size_t(delay)];
  for (size_t i = 0; i < s.size(); ++i) s[i] += mix * e[i];
}

// A small room: four damped feedback combs in parallel, then two all-passes
// (the classic Schroeder reverberator), with delays scaled to the rate.
void AddRoom(std::vector<float>& s, int rate, float wet, float size) {
  if (wet <= 0) return;
  const double scale = rate / 44100.0;
  const int combs[4] = {1116, 1188, 1277, 1356};
  const int passes[2] = {556, 441};
  const float fb = 0.7f + 0.28f * std::clamp(size, 0.f, 1.f);
  const float damp = 0.3f;
  std::vector<float> sum(s.size(), 0.f);
  for (int c : combs) {
    const size_t d = size_t(std::max(1.0, c * scale));
    std::vector<float> line(d, 0.f);
    float low = 0;
    for (size_t i = 0, j = 0; i < s.size(); ++i, j = (j + 1) % d) {
      const float y = line[j];
      low = y * (1 - damp) + low * damp;
      line[j] = s[i] * 0.25f + low * fb;
      sum[i] += y;
    }
  }
  for (int a : passes) {
    const size_t d = size_t(std::max(1.0, a * scale));
    std::vector<float> line(d, 0.f);
    for (size_t i = 0, j = 0; i < sum.size(); ++i, j = (j + 1) % d) {
      const float b = line[j];
      line[j] = sum[i] + b * 0.5f;
      sum[i] = b - sum[i] * 0.5f;
    }
  }
  for (size_t i = 0; i < s.size(); ++i) s[i] = s[i] * (1 - wet * 0.5f) + sum[i] * wet;
}

}  // namespace

std::vector<float> Synth::Render(const Recipe& r) const {
  std::vector<float> out;
  for (const Tone& t : r.tones) AddTone(t, out);
  if (r.tail > 0) out.resize(out.size() + size_t(std::lround(double(r.tail) * rate_)), 0.f);
  AddEcho(out, int(std::lround(double(r.echoDelay) * rate_)), r.echoFeedback, r.echoMix);
  AddRoom(out, rate_, r.reverb, r.roomSize);
  if (r.tail > 0 || r.reverb > 0 || r.echoMix > 0) {
    // Whatever still rings at the end fades out over the last 30 ms.
    const size_t fade = std::min(out.size(), size_t(0.03 * rate_));
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= float(i) / float(fade);
  }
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
