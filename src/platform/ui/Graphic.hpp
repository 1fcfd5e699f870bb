#pragma once
// Something a canvas draws: the base of Image and Text.
//
// color is the element's own colour (what tweens of colour and opacity
// change); tint is a second multiplier that buttons use for their pressed and
// disabled looks, so a tint never fights a colour tween. The colour drawn is
// color * tint, with the opacity of every CanvasGroup above multiplied in.
#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"
#include "platform/ui/RectTransform.hpp"

namespace eng {

class Canvas;

class Graphic : public Component {
 public:
  glm::vec4 color() const { return color_; }
  void SetColor(const glm::vec4& c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }

  glm::vec4 tint{1.f};
  // Catches taps: a press on it is delivered to its object (or the nearest
  // parent with a pointer handler) and does not reach the world.
  bool raycastTarget = true;

  // color * tint * the CanvasGroups' alpha.
  glm::vec4 drawColor() const;
  // False when a CanvasGroup above blocks taps.
  bool catchesTaps() const;

  // Null when the object has a plain Transform (then it is never drawn nor
  // hit; Awake says so once).
  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // The four corners in screen pixels (origin bottom-left): lower-left,
  // upper-left, upper-right, lower-right.
  UICorners ScreenCorners() const;
  // The point lies inside the (possibly rotated) rectangle.
  bool Contains(glm::vec2 screenPoint) const;

  void Awake() override;

 protected:
  glm::vec4 color_{1.f};
};

}  // namespace eng
