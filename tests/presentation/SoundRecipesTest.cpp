/*
 * Renders each sound recipe twice through one synthesiser and measures the samples for sameness,
 * length, peak, loudness and silent ends, with three small helpers doing the sums.
 */
#include "presentation/SoundRecipes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/Synth.hpp"

using namespace eng;

namespace {

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return s.empty() ? 0.f : float(std::sqrt(sum / s.size()));
}

float RecipeSeconds(const Recipe& r) {
  float end = 0;
  for (const Tone& t : r.tones) end = std::max(end, t.start + t.length);
  return end + r.tail;
}

}  // namespace

TEST(SoundRecipes, EveryEffectRendersDeterministicallyAudibleAndClean) {
  const Synth synth;
  std::set<std::string> names;
  for (const Recipe& r : SoundRecipes()) {
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(names.insert(r.name).second) << "duplicate name";
    EXPECT_FALSE(r.purpose.empty());
    const auto a = synth.Render(r), b = synth.Render(r);
    EXPECT_EQ(a, b);
    const float seconds = RecipeSeconds(r);
    // Two samples of slack allow for rounding to whole samples.
    EXPECT_NEAR(double(a.size()), double(seconds) * AudioClip::kSampleRate, 2.0);
    EXPECT_GT(seconds, 0.01f);
    EXPECT_LT(seconds, 2.f) << "an effect stays short";
    EXPECT_NEAR(Peak(a), r.peak, 1e-4);
    EXPECT_LE(r.peak, 0.9f) << "headroom against clipping";
    EXPECT_GT(Rms(a), 0.02f) << "audible, even the quiet clicks of the UI";
    // Starting and ending at zero keeps an effect from clicking at its edges.
    EXPECT_EQ(a.front(), 0.f);
    EXPECT_NEAR(a.back(), 0.f, 1e-6);
    for (float v : a) ASSERT_TRUE(std::isfinite(v));
  }
}
