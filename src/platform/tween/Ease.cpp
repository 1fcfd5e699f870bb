#include "platform/tween/Ease.hpp"

#include <tweeny/easing.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Maths.hpp"

namespace eng {

namespace {
using E = tweeny::easing;
constexpr float kPi = 3.14159265358979323846f;

// The sine and elastic curves are the library's formulas written out with the
// game's own sine (the same numbers on every build), with the exact end points
// of the standard formulas: the library's elastic versions snap to the end
// value already from t = 0.999 on.
float SineIn(float t) { return -math::Cos(t * kPi / 2) + 1.f; }
float SineOut(float t) { return math::Sin(t * kPi / 2); }
float SineInOut(float t) { return -0.5f * (math::Cos(t * kPi) - 1.f); }
float ElasticIn(float t) {
  const float p = 0.3f, s = p / 4;
  t -= 1;
  return -(std::pow(2.f, 10 * t) * math::Sin((t - s) * (2 * kPi) / p));
}
float ElasticOut(float t) {
  const float p = 0.3f, s = p / 4;
  return std::pow(2.f, -10 * t) * math::Sin((t - s) * (2 * kPi) / p) + 1;
}
float ElasticInOut(float t) {
  const float p = 0.3f * 1.5f, s = p / 4;
  t *= 2;
  if (t < 1) {
    t -= 1;
    return -0.5f * (std::pow(2.f, 10 * t) * math::Sin((t - s) * (2 * kPi) / p));
  }
  t -= 1;
  return std::pow(2.f, -10 * t) * math::Sin((t - s) * (2 * kPi) / p) * 0.5f + 1;
}
}  // namespace

float EaseValue(Ease e, float t) {
  // Every curve starts and ends exactly on 0 and 1 (the library's exponential
  // curves miss them by 2^-10, some others by a rounding).
  if (!(t > 0.f)) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (e) {
    case Ease::Linear: return E::linear.run(t, 0.f, 1.f);
    case Ease::InSine: return SineIn(t);
    case Ease::OutSine: return SineOut(t);
    case Ease::InOutSine: return SineInOut(t);
    case Ease::InQuad: return E::quadraticIn.run(t, 0.f, 1.f);
    case Ease::OutQuad: return E::quadraticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.f, 1.f);
    case Ease::InCubic: return E::cubicIn.run(t, 0.f, 1.f);
    case Ease::OutCubic: return E::cubicOut.run(t, 0.f, 1.f);
    case Ease::InOutCubic: return E::cubicInOut.run(t, 0.f, 1.f);
    case Ease::InQuart: return E::quarticIn.run(t, 0.f, 1.f);
    case Ease::OutQuart: return E::quarticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuart: return E::quarticInOut.run(t, 0.f, 1.f);
    case Ease::InQuint: return E::quinticIn.run(t, 0.f, 1.f);
    case Ease::OutQuint: return E::quinticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuint: return E::quinticInOut.run(t, 0.f, 1.f);
    case Ease::InExpo: return E::exponentialIn.run(t, 0.f, 1.f);
    case Ease::OutExpo: return E::exponentialOut.run(t, 0.f, 1.f);
    case Ease::InOutExpo: return E::exponentialInOut.run(t, 0.f, 1.f);
    // The circular curves in factored form: the library's 1 - x*x loses the
    // last digits in float where the square root starts steeply (t near 0 for
    // OutCirc, near 1 for InCirc, near the middle for InOutCirc).
    case Ease::InCirc: return 1.f - std::sqrt((1.f - t) * (1.f + t));
    case Ease::OutCirc: return std::sqrt(t * (2.f - t));
    case Ease::InOutCirc:
      if (t < 0.5f) return 0.5f * (1.f - std::sqrt((1.f - 2 * t) * (1.f + 2 * t)));
      return 0.5f * (std::sqrt((2 * t - 1.f) * (3.f - 2 * t)) + 1.f);
    case Ease::InBack: return E::backIn.run(t, 0.f, 1.f);
    case Ease::OutBack: return E::backOut.run(t, 0.f, 1.f);
    case Ease::InOutBack: return E::backInOut.run(t, 0.f, 1.f);
    case Ease::InElastic: return ElasticIn(t);
    case Ease::OutElastic: return ElasticOut(t);
    case Ease::InOutElastic: return ElasticInOut(t);
    case Ease::InBounce: return E::bounceIn.run(t, 0.f, 1.f);
    case Ease::OutBounce: return E::bounceOut.run(t, 0.f, 1.f);
    case Ease::InOutBounce: return E::bounceInOut.run(t, 0.f, 1.f);
  }
  return t;
}

std::string_view EaseName(Ease e) {
  static constexpr std::string_view kNames[kEaseCount] = {
      "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",   "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",    "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
      "InOutCirc", "InBack",    "OutBack",    "InOutBack",    "InElastic", "OutElastic", "InOutElastic",
      "InBounce",  "OutBounce", "InOutBounce"};
  int i = int(e);
  return (i >= 0 && i < kEaseCount) ? kNames[i] : std::string_view("?");
}

}  // namespace eng
