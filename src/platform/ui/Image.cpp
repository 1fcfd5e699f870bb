/*
 * Holds the fill amount and turns the fill settings into geometry: a part of the unit square for
 * straight fills, a start angle and signed sweep for radial ones. It can also size the element to
 * its sprite.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Art.hpp"
#include "platform/scene/Debug.hpp"

namespace eng {

void Image::SetFillAmount(float f) {
  // std::clamp would pass NaN through, since every comparison with it is false.
  if (std::isnan(f)) f = 0.f;
  fill_ = std::clamp(f, 0.f, 1.f);
}

void Image::SetNativeSize() {
  auto* rt = rectTransform();
  if (!rt) return;
  if (sprite.empty()) {
    Debug::LogWarning("SetNativeSize: image '" + gameObject().name + "' has no sprite; size kept");
    return;
  }
  const std::optional<glm::vec2> s = Art::NativeSize(Art::FileOf(sprite));
  if (!s) {
    Debug::LogWarning("SetNativeSize: the size of art '" + sprite.art +
                      (sprite.variant.empty() ? std::string() : "#" + sprite.variant) + "' (image '" +
                      gameObject().name + "') is not known; size kept");
    return;
  }
  rt->SetSize(*s);
}

UIRect Image::FillRect() const {
  if (type != Type::Filled || fillMethod == FillMethod::Radial360) return {glm::vec2(0.f), glm::vec2(1.f)};
  const float f = fill_;
  // The second pair is a size, not a corner: a fill of 0.25 from the right gives min x 0.75 and
  // width 0.25.
  if (fillMethod == FillMethod::Horizontal)
    return fillOrigin == Right ? UIRect{{1.f - f, 0.f}, {f, 1.f}} : UIRect{{0.f, 0.f}, {f, 1.f}};
  return fillOrigin == Top ? UIRect{{0.f, 1.f - f}, {1.f, f}} : UIRect{{0.f, 0.f}, {1.f, f}};
}

float Image::RadialStartDegrees() const {
  switch (fillOrigin) {
    case RadialRight: return 0.f;
    case RadialTop: return 90.f;
    case RadialLeft: return 180.f;
    default: return 270.f;  // bottom
  }
}

float Image::RadialSweepDegrees() const {
  const float sweep = 360.f * (type == Type::Filled ? fill_ : 1.f);
  // A clockwise fill of 0.25 gives -90, so a slice starting at the top (90) ends at 0 degrees.
  return fillClockwise ? -sweep : sweep;
}

}  // namespace eng
