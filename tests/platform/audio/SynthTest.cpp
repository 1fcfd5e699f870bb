/*
 * Checks the synthesiser by measuring what it renders, and the clip library by comparing the clips
 * it hands out. Pitch is read from sign changes, loudness from the root mean square, and the share
 * of a single frequency from Strength, so most sound tests allow a tolerance instead of comparing
 * samples. The library tests work on static state shared by the whole program and use clip names
 * of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/scene/Debug.hpp"

using namespace eng;

namespace {

float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return s.empty() ? 0.f : float(std::sqrt(sum / s.size()));
}

// Zero counts as positive, so a wave touching zero from above adds nothing. The caller must keep
// to within the size of s, as nothing is checked here.
int SignChanges(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) n++;
  return n;
}

}  // namespace

TEST(Envelope, StartsAndEndsAtZeroAndStaysInRange) {
  struct Case {
    Envelope env;
    float length;
  };
  const Case cases[] = {
      {{0.01f, 0.05f, 0.6f, 0.1f}, 0.5f},   // every stage fits, with a hold
      {{0.01f, 0.05f, 0.6f, 0.1f}, 0.08f},  // stages squeezed into a short note
      {{0.0f, 0.0f, 1.0f, 0.0f}, 0.2f},     // no attack, no release
      {{0.2f, 0.2f, 0.0f, 0.2f}, 0.3f},     // sustain 0, squeezed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    // Both ends must be exactly 0, even with no attack or release at all.
    EXPECT_EQ(c.env.Level(0.f, c.length), 0.f);
    EXPECT_EQ(c.env.Level(c.length, c.length), 0.f);
    float prev = 0, maxStep = 0;
    for (int i = 1; i <= 10000; ++i) {
      const float l = c.env.Level(c.length * i / 10000.f, c.length);
      EXPECT_GE(l, 0.f);
      EXPECT_LE(l, 1.f);
      // Steps are measured only where both attack and release exist; elsewhere maxStep stays 0 and
      // the check below passes. In the first case one step is 0.00005 s, so a 0.01 s attack climbs
      // 0.005 a step, well under 0.02.
      if (c.env.attack > 0 && c.env.release > 0) maxStep = std::max(maxStep, std::fabs(l - prev));
      prev = l;
    }
    // With real attack and release stages the level never jumps (no click).
    EXPECT_LT(maxStep, 0.02f);
  }
}

TEST(Envelope, ReachesFullLevelThenHoldsTheSustain) {
  const Envelope e{0.1f, 0.1f, 0.5f, 0.1f};
  EXPECT_NEAR(e.Level(0.05f, 1.f), 0.5f, 1e-5);  // half-way up the attack
  EXPECT_NEAR(e.Level(0.1f, 1.f), 1.f, 1e-5);    // top of the attack
  EXPECT_NEAR(e.Level(0.5f, 1.f), 0.5f, 1e-5);   // holding
  // The release takes the last 0.1 s and starts from the sustain, so 0.05 s before the end the
  // level is half of 0.5.
  EXPECT_NEAR(e.Level(0.95f, 1.f), 0.25f, 1e-5); // half-way down the release
}

TEST(Synth, PeriodicWavesHaveTheirFrequency) {
  // Every periodic wave changes sign twice a period.
  const Synth synth;
  for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
    Tone t;
    t.wave = w;
    // 441 Hz is 100 samples a period at 44100 a second. The 22050 samples counted below hold 220.5
    // periods, which gives 441 sign changes.
    t.freq = 441;
    t.length = 1.f;
    t.env = {0.01f, 0.f, 1.f, 0.01f};
    const auto s = synth.RenderTone(t);
    ASSERT_EQ(s.size(), size_t(AudioClip::kSampleRate));
    // Count over the steady middle, away from the envelope's zero ends.
    const int changes = SignChanges(s, 4410, 4410 + 44100 / 2);
    EXPECT_NEAR(changes, 441, 3) << int(w);
  }
}

TEST(Synth, PitchSweepFollowsItsCurve) {
  const Synth synth;
  struct Case {
    Sweep sweep;
    // The pitch expected at fraction u of the tone. Half-way the linear sweep is at 900 Hz and the
    // exponential one at about 566 Hz, too far apart for one to pass as the other.
    double Hz(double u) const { return sweep == Sweep::Linear ? 200 + 1400 * u : 200 * std::pow(8.0, u); }
  };
  for (Case c : {Case{Sweep::Linear}, Case{Sweep::Exponential}}) {
    Tone t;
    t.freq = 200;
    t.freqEnd = 1600;
    t.sweep = c.sweep;
    t.length = 2.f;
    t.env = {0.001f, 0.f, 1.f, 0.001f};
    const auto s = synth.RenderTone(t);
    // The pitch in 0.05 s windows at the start, the middle and the end.
    for (double mid : {0.05, 1.0, 1.94}) {
      const size_t from = size_t((mid - 0.025) * 44100), to = size_t((mid + 0.025) * 44100);
      // Two changes make a period, so each change in the 0.05 s window stands for 10 Hz. The fixed
      // 20 Hz in the tolerance covers a miscount of two.
      const double hz = SignChanges(s, from, to) / 2.0 / 0.05;
      EXPECT_NEAR(hz, c.Hz(mid / 2.0), c.Hz(mid / 2.0) * 0.04 + 20) << int(c.sweep) << " at " << mid;
    }
  }
}

TEST(Synth, NoiseIsDeterministicPerSeed) {
  const Synth synth;
  Tone t;
  t.wave = Wave::Noise;
  t.freq = 8000;
  t.length = 0.2f;
  t.seed = 7;
  const auto a = synth.RenderTone(t), b = synth.RenderTone(t);
  t.seed = 8;
  const auto c = synth.RenderTone(t);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_GT(Rms(a), 0.05f);
}

TEST(Synth, LowPassSoftensAHarshWave) {
  const Synth synth;
  Tone t;
  t.wave = Wave::Square;
  t.freq = 300;
  t.length = 0.3f;
  const auto raw = synth.RenderTone(t);
  t.lowpassHz = 800;
  const auto soft = synth.RenderTone(t);
  // Energy in the sample-to-sample differences: the hard edges.
  auto edge = [](const std::vector<float>& s) {
    double e = 0;
    for (size_t i = 1; i < s.size(); ++i) e += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    return e;
  };
  EXPECT_LT(edge(soft), edge(raw) * 0.2);
  EXPECT_GT(Rms(soft), Rms(raw) * 0.5) << "still clearly heard";
}

TEST(ClipLibrary, UnknownNameIsNullWithAWarningNamingIt) {
  Debug::SetEcho(false);
  Debug::Take();
  EXPECT_EQ(Audio::Clip("no_such_sound"), nullptr);
  const auto log = Debug::Take();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("no_such_sound"), std::string::npos);
  Debug::SetEcho(true);
}

TEST(ClipLibrary, ReplacingAClipKeepsTheOldOneAlive) {
  AudioClip c;
  c.name = "test_replaced";
  c.samples.assign(100, 0.25f);
  const AudioClip* first = Audio::AddClip(c);
  // The same name with another length, so that the sizes checked below tell the two clips apart.
  c.samples.assign(200, 0.5f);
  const AudioClip* second = Audio::AddClip(c);
  EXPECT_EQ(Audio::Clip("test_replaced"), second);
  EXPECT_EQ(first->samples.size(), 100u);  // still readable by whoever held it
  EXPECT_EQ(second->samples.size(), 200u);
}

TEST(ClipLibrary, ARecipeIsRenderedWhenFirstAskedForAndCanBeReplaced) {
  Tone t;
  t.freq = 440;
  t.length = 0.1f;
  Recipe r{"test_recipe", "a test sound", {t}, 0.5f};
  Audio::AddRecipe(r);
  // Asked before the first Clip call: a recipe has to be known by name before anyone has fetched
  // its sound.
  EXPECT_TRUE(Audio::HasClip("test_recipe"));
  const auto names = Audio::ClipNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "test_recipe"), names.end());
  const AudioClip* first = Audio::Clip("test_recipe");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->samples, Synth().Render(r));
  EXPECT_EQ(Audio::Clip("test_recipe"), first) << "rendered once";

  r.tones[0].freq = 880;
  Audio::AddRecipe(r);
  const AudioClip* second = Audio::Clip("test_recipe");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->samples, Synth().Render(r));
  EXPECT_NE(first->samples, second->samples);  // the old one still readable by whoever held it
}

namespace {
// The strength of one frequency in a stretch of samples (Goertzel).
double Strength(const std::vector<float>& s, double hz, size_t from, size_t to) {
  // Each round of the loop needs only the two values before it, a and b. The result is divided by
  // the number of samples, so stretches of different length compare; a steady sine over whole
  // periods gives about half its amplitude. The range must lie within s.
  const double w = 2 * 3.141592653589793 * hz / AudioClip::kSampleRate, c = 2 * std::cos(w);
  double a = 0, b = 0;
  for (size_t i = from; i < to; ++i) {
    const double x = s[i] + c * a - b;
    b = a;
    a = x;
  }
  return std::sqrt(a * a + b * b - c * a * b) / double(to - from);
}
}  // namespace

TEST(Synth, ResonantFiltersKeepTheirBandAndCutTheRest) {
  // Two tones in one square-free mix: 200 Hz and 3000 Hz.
  const Synth synth;
  struct Case {
    Filter filter;
    bool keepLow, keepHigh;
  };
  for (Case c : {Case{Filter::LowPass, true, false}, Case{Filter::HighPass, false, true},
                 Case{Filter::BandPass, false, true}}) {
    Recipe r{"t", "t", {}, 0.8f};
    for (float hz : {200.f, 3000.f}) {
      Tone t;
      t.freq = hz;
      t.length = 0.5f;
      t.env = {0.01f, 0.f, 1.f, 0.01f};
      t.filter = c.filter;
      // 900 Hz lies between the two tones, so the low-pass and the high-pass each keep one of
      // them, while the band-pass sits right on the upper tone.
      t.cutoff = c.filter == Filter::BandPass ? 3000.f : 900.f;
      t.resonance = c.filter == Filter::BandPass ? 4.f : 0.7f;
      r.tones.push_back(t);
    }
    const auto s = synth.Render(r);
    // From 0.1 s to 0.4 s, clear of the envelope's ends, and 60 and 900 whole periods of the two
    // tones. Both are measured in the same mix, so its overall loudness drops out of the
    // comparison.
    const double low = Strength(s, 200, 4410, 17640), high = Strength(s, 3000, 4410, 17640);
    SCOPED_TRACE(int(c.filter));
    if (c.keepLow) {
      EXPECT_GT(low, high * 8);
    }
    if (c.keepHigh) {
      EXPECT_GT(high, low * 8);
    }
  }
}

TEST(Synth, FrequencyModulationAddsSidebandsThatFadeWithTheIndex) {
  const Synth synth;
  Tone t;
  t.freq = 400;
  t.length = 1.f;
  t.env = {0.001f, 0.f, 1.f, 0.001f};
  t.fmRatio = 2.f;
  t.fmIndex = 2.f;
  t.fmIndexEnd = 0.f;
  const auto s = synth.RenderTone(t);
  // 400 + 2 × 400 = 1200 Hz is the first sideband: strong early, gone at the end.
  const double early = Strength(s, 1200, 0, 4410), late = Strength(s, 1200, 41895, 44100);
  EXPECT_GT(early, 0.03);
  EXPECT_LT(late, early * 0.15);
  t.fmIndex = t.fmIndexEnd = 0.f;
  EXPECT_LT(Strength(synth.RenderTone(t), 1200, 0, 4410), early * 0.01) << "a plain sine has none";
}

TEST(Synth, EchoAndRoomRingOnIntoTheTailAndEndSilent) {
  const Synth synth;
  Tone t;
  t.freq = 600;
  t.length = 0.05f;
  Recipe dry{"dry", "t", {t}, 0.8f};
  // Copied from dry, so that only the echo, the room and the tail differ between the two renders.
  Recipe wet = dry;
  wet.echoDelay = 0.1f;
  wet.echoFeedback = 0.5f;
  wet.echoMix = 0.6f;
  wet.reverb = 0.3f;
  wet.tail = 0.4f;
  const auto a = synth.Render(dry), b = synth.Render(wet);
  // The tail is added after the dry length: 0.4 s is 17640 more samples.
  EXPECT_EQ(b.size(), a.size() + size_t(0.4 * AudioClip::kSampleRate));
  // The first repeat, 0.1 s later, where the dry sound is long over.
  EXPECT_GT(Rms({b.begin() + 4410, b.begin() + 4410 + 2205}), 0.05f);
  EXPECT_EQ(b.front(), 0.f);
  EXPECT_NEAR(b.back(), 0.f, 1e-6);
}
