/*
 * Checks EaseValue for the curves in kRows against two independent references: tweeny's own curve
 * in float and the closed formula in double. Both tests walk the same table, the first over the
 * sample times in kTimes, the second over the end points and input outside 0 to 1. LibraryDiffers
 * switches off the tweeny comparison at times where that library departs from the formula, while
 * the formula itself is compared at every sample.
 */
#include <gtest/gtest.h>
#include <tweeny/easing.h>

#include <cmath>
#include <functional>

#include "platform/tween/Ease.hpp"

using namespace eng;

namespace {
using TE = tweeny::easing;
constexpr double kPi = 3.14159265358979323846;

// The standard curves, written out in double precision, start 0 end 1 over 1.
double OutBounceRef(double t) {
  // Four parabolas of equal steepness, with their lowest points at 0, 0.75, 0.9375 and 0.984375.
  // As 7.5625 is 2.75 squared, the first reaches 1 at t = 1/2.75, just where the second starts
  // from 1. For t = 0.5 the second applies: 0.5 - 0.54545 = -0.04545, its square times 7.5625 is
  // 0.015625, and the result is 0.765625.
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) { t -= 1.5 / 2.75; return 7.5625 * t * t + 0.75; }
  if (t < 2.5 / 2.75) { t -= 2.25 / 2.75; return 7.5625 * t * t + 0.9375; }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}
double InElasticRef(double t) {
  // The ends are returned as they are because the formula misses 0: at t = 0 it gives -(2^-10 *
  // 0.5), about -0.00049, far outside the 1e-6 tolerance.
  if (t == 0 || t == 1) return t;
  // s is a quarter period, which puts the sine at -1 once the shifted t is 0, so the curve arrives
  // at 1.
  double p = 0.3, s = p / 4;
  t -= 1;
  return -(std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / p));
}
double OutElasticRef(double t) {
  // Here the formula misses at the other end: at t = 1 it gives 1 + 2^-10 * 0.5, about 1.00049.
  if (t == 0 || t == 1) return t;
  double p = 0.3, s = p / 4;
  return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}
double InOutElasticRef(double t) {
  if (t == 0 || t == 1) return t;
  double p = 0.45, s = p / 4;
  t *= 2;
  // The halves join at 0.5: as the shifted t nears 0 the sine nears -1, so this branch tends to
  // 0.5 and the one below starts at 1 - 0.5.
  if (t < 1) { t -= 1; return -0.5 * std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / p); }
  t -= 1;
  return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) * 0.5 + 1;
}
// s sets how far the curve dips below 0 before rising: at t = 0.5 it is 0.25 * (1.35079 -
// 1.70158), about -0.088.
double InBackRef(double t, double s = 1.70158) { return t * t * ((s + 1) * t - s); }
// Equal to 1 - InBackRef(1 - t), so the dip below 0 becomes an overshoot above 1.
double OutBackRef(double t, double s = 1.70158) { t -= 1; return t * t * ((s + 1) * t + s) + 1; }
double InOutBackRef(double t) {
  // Each half is drawn at half height, so s is enlarged to keep the dip and overshoot from
  // shrinking with it.
  double s = 1.70158 * 1.525;
  t *= 2;
  if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
  t -= 2;
  return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}
// The second half mirrors the first about (0.5, 0.5): with n = 2, t = 0.25 gives 0.125 and t =
// 0.75 gives 0.875.
double InOutPow(double t, int n) {
  return t < 0.5 ? std::pow(2 * t, n) / 2 : 1 - std::pow(2 - 2 * t, n) / 2;
}

struct Row {
  Ease ease;
  std::function<float(float)> library;  // tweeny's curve
  std::function<double(double)> penner;
};

// A new Ease needs a row here, or the size check in the first test fails. Row order does not
// matter, as each row names its curve.
const Row kRows[] = {
    {Ease::Linear, [](float t) { return TE::linear.run(t, 0.f, 1.f); }, [](double t) { return t; }},
    {Ease::InSine, [](float t) { return TE::sinusoidalIn.run(t, 0.f, 1.f); }, [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {Ease::OutSine, [](float t) { return TE::sinusoidalOut.run(t, 0.f, 1.f); }, [](double t) { return std::sin(t * kPi / 2); }},
    {Ease::InOutSine, [](float t) { return TE::sinusoidalInOut.run(t, 0.f, 1.f); }, [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
    {Ease::InQuad, [](float t) { return TE::quadraticIn.run(t, 0.f, 1.f); }, [](double t) { return t * t; }},
    {Ease::OutQuad, [](float t) { return TE::quadraticOut.run(t, 0.f, 1.f); }, [](double t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InOutQuad, [](float t) { return TE::quadraticInOut.run(t, 0.f, 1.f); }, [](double t) { return InOutPow(t, 2); }},
    {Ease::InCubic, [](float t) { return TE::cubicIn.run(t, 0.f, 1.f); }, [](double t) { return std::pow(t, 3); }},
    {Ease::OutCubic, [](float t) { return TE::cubicOut.run(t, 0.f, 1.f); }, [](double t) { return 1 - std::pow(1 - t, 3); }},
    {Ease::InOutCubic, [](float t) { return TE::cubicInOut.run(t, 0.f, 1.f); }, [](double t) { return InOutPow(t, 3); }},
    {Ease::InQuart, [](float t) { return TE::quarticIn.run(t, 0.f, 1.f); }, [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, [](float t) { return TE::quarticOut.run(t, 0.f, 1.f); }, [](double t) { return 1 - std::pow(1 - t, 4); }},
    {Ease::InOutQuart, [](float t) { return TE::quarticInOut.run(t, 0.f, 1.f); }, [](double t) { return InOutPow(t, 4); }},
    {Ease::InQuint, [](float t) { return TE::quinticIn.run(t, 0.f, 1.f); }, [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, [](float t) { return TE::quinticOut.run(t, 0.f, 1.f); }, [](double t) { return 1 - std::pow(1 - t, 5); }},
    {Ease::InOutQuint, [](float t) { return TE::quinticInOut.run(t, 0.f, 1.f); }, [](double t) { return InOutPow(t, 5); }},
    {Ease::InExpo, [](float t) { return TE::exponentialIn.run(t, 0.f, 1.f); },
     [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }},
    {Ease::OutExpo, [](float t) { return TE::exponentialOut.run(t, 0.f, 1.f); },
     [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo, [](float t) { return TE::exponentialInOut.run(t, 0.f, 1.f); },
     [](double t) {
       if (t == 0 || t == 1) return t;
       return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
     }},
    {Ease::InCirc, [](float t) { return TE::circularIn.run(t, 0.f, 1.f); }, [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, [](float t) { return TE::circularOut.run(t, 0.f, 1.f); }, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::InOutCirc, [](float t) { return TE::circularInOut.run(t, 0.f, 1.f); },
     [](double t) {
       // The branch has to change at 0.5, where 1 - 4t² reaches 0; beyond that the first root
       // would be of a negative number and give NaN.
       return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
     }},
    {Ease::InBack, [](float t) { return TE::backIn.run(t, 0.f, 1.f); }, [](double t) { return InBackRef(t); }},
    {Ease::OutBack, [](float t) { return TE::backOut.run(t, 0.f, 1.f); }, [](double t) { return OutBackRef(t); }},
    {Ease::InOutBack, [](float t) { return TE::backInOut.run(t, 0.f, 1.f); }, InOutBackRef},
    {Ease::InElastic, [](float t) { return TE::elasticIn.run(t, 0.f, 1.f); }, InElasticRef},
    {Ease::OutElastic, [](float t) { return TE::elasticOut.run(t, 0.f, 1.f); }, OutElasticRef},
    {Ease::InOutElastic, [](float t) { return TE::elasticInOut.run(t, 0.f, 1.f); }, InOutElasticRef},
    {Ease::InBounce, [](float t) { return TE::bounceIn.run(t, 0.f, 1.f); }, [](double t) { return 1 - OutBounceRef(1 - t); }},
    {Ease::OutBounce, [](float t) { return TE::bounceOut.run(t, 0.f, 1.f); }, OutBounceRef},
    {Ease::InOutBounce, [](float t) { return TE::bounceInOut.run(t, 0.f, 1.f); },
     [](double t) { return t < 0.5 ? (1 - OutBounceRef(1 - 2 * t)) / 2 : (1 + OutBounceRef(2 * t - 1)) / 2; }},
};

// Where the library's convention is not the standard one: the exponential
// curves miss their end points by 2^-10, the elastic ones snap early, the
// circular ones lose float digits where the square root starts steeply.
bool LibraryDiffers(Ease e, float t) {
  switch (e) {
    case Ease::InCirc: return t > 0.99f;
    case Ease::OutCirc: return t < 0.01f;
    // The steep part of this curve lies in the middle, where its two quarter circles meet, not at
    // an end.
    case Ease::InOutCirc: return std::abs(t - 0.5f) < 0.01f;
    case Ease::InExpo: return t == 0.f;
    case Ease::OutExpo: return t == 1.f;
    case Ease::InOutExpo: return t == 0.f || t == 1.f;
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: return t <= 0.00001f || t >= 0.999f;
    default: return false;
  }
}

// 0.4999, 0.5 and 0.5001 straddle the join of the two-part curves; the values crowded near 0 and 1
// catch a curve that snaps to its end too early.
const float kTimes[] = {0.f,   0.000005f, 0.05f, 0.1f,  0.2f, 0.25f, 1.f / 3, 0.45f,  0.4999f, 0.5f,
                        0.5001f, 0.55f,   0.6f,  0.75f, 0.8f, 0.9f,  0.95f,   0.999f, 0.9995f, 0.999995f, 1.f};
}  // namespace

TEST(Ease, EveryCurveFollowsTheLibraryAndTheStandardFormula) {
  // ASSERT rather than EXPECT: with a curve missing from the table, the loop below would prove
  // less than the test's name says.
  ASSERT_EQ(std::size(kRows), size_t(kEaseCount));
  for (const Row& r : kRows) {
    for (float t : kTimes) {
      SCOPED_TRACE(std::string(EaseName(r.ease)) + " at t=" + std::to_string(t));
      float got = EaseValue(r.ease, t);
      if (!LibraryDiffers(r.ease, t)) {
        EXPECT_NEAR(got, r.library(t), 1e-6);
      }
      // The tolerance is about eight float steps just above 1, so it leaves room for rounding but
      // not for a different formula.
      EXPECT_NEAR(got, r.penner(double(t)), 1e-6);
    }
  }
}

TEST(Ease, EndPointsAreExactAndInputIsClamped) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(std::string(EaseName(r.ease)));
    // Compared exactly, without a tolerance, so that a finished curve yields precisely its end
    // value.
    EXPECT_EQ(EaseValue(r.ease, 0.f), 0.f);
    EXPECT_EQ(EaseValue(r.ease, 1.f), 1.f);
    EXPECT_EQ(EaseValue(r.ease, -0.5f), 0.f);
    EXPECT_EQ(EaseValue(r.ease, 2.f), 1.f);
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}
