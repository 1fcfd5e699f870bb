#pragma once
// Easing curves: the standard Penner set, mapping a linear progress t in [0, 1]
// to an eased progress (0 at t = 0, 1 at t = 1; Back and Elastic overshoot).
#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = int(Ease::InOutBounce) + 1;

// Every tween eases with this unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t outside [0, 1] is clamped.
float EaseValue(Ease e, float t);
std::string_view EaseName(Ease e);

}  // namespace eng
