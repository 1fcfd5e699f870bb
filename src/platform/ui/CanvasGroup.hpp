#pragma once
// Opacity and tap blocking for a whole subtree of a canvas.
#include "platform/scene/Component.hpp"

namespace eng {

class CanvasGroup : public Component {
 public:
  float alpha = 1.f;            // multiplies the opacity of every graphic below
  bool blocksRaycasts = true;   // false: nothing below catches taps
  bool interactable = true;     // false: buttons below ignore presses

  // The product of the alpha of every active group at or above t.
  static float AlphaAt(const Transform& t);
  static bool BlocksAt(const Transform& t);
  static bool InteractableAt(const Transform& t);
};

}  // namespace eng
