/*
 * Combines an element's own settings with the CanvasGroups above it, and leaves geometry to its
 * RectTransform. With a plain Transform the geometry calls fall back to null, default corners or
 * false.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/scene/Debug.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace eng {

glm::vec4 Graphic::drawColor() const {
  glm::vec4 c = color_ * tint;
  // Only the opacity is scaled: colour alpha 0.8, tint alpha 0.5 and a group alpha of 0.5 draw at
  // 0.2.
  c.a *= CanvasGroup::AlphaAt(transform());
  return c;
}

bool Graphic::catchesTaps() const { return raycastTarget && CanvasGroup::BlocksAt(transform()); }

RectTransform* Graphic::rectTransform() const {
  // The isRect() check is what makes the static_cast valid.
  return transform().isRect() ? static_cast<RectTransform*>(&transform()) : nullptr;
}

Canvas* Graphic::canvas() const {
  auto* rt = rectTransform();
  return rt ? rt->canvas() : nullptr;
}

UICorners Graphic::ScreenCorners() const {
  auto* rt = rectTransform();
  return rt ? rt->ScreenCorners() : UICorners{};
}

bool Graphic::Contains(glm::vec2 p) const {
  auto* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(p);
}

void Graphic::Awake() {
  if (!transform().isRect())
    Debug::LogError("canvas element '" + gameObject().name +
                    "' has no RectTransform (make it with CreateUIObject); it is neither drawn nor tapped");
}

}  // namespace eng
