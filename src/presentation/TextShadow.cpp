/*
 * Each frame, after other updates, copies the target's words, scale and alpha, or hides its own
 * text.
 */
#include "presentation/TextShadow.hpp"

void TextShadow::LateUpdate() {
  auto* own = GetComponent<eng::Text>();
  if (!own) return;
  const bool shown = target && target->isActiveAndEnabled();
  own->SetEnabled(shown);
  if (!shown) return;
  own->text = target->text;
  // Follows the target's pop and fade.
  transform().SetLocalScale(target->transform().localScale());
  glm::vec4 c = own->color();
  // A target at alpha 0.5 gives 0.425.
  c.a = 0.85f * target->alpha();
  own->SetColor(c);
}
