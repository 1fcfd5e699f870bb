#pragma once
// The text and image pops of messages and numbers.
//
// The text pop shows a text, swells it from 1 to 1.5 times its size in 0.3 s,
// holds it a second and hides it. A second pop of the same text while the
// first holds swells it again; each pop ends by hiding the text, the earlier
// first.
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

class EffectPops {
 public:
  // The text pop; first the tweens whose target is the text itself go.
  static void EffectText(eng::Text* targetText);
  // The pop; killTweens false leaves the text's own tweens running.
  static void PopText(eng::Text* targetText, bool killTweens);
  // A number image drops into place: its anchored y from Y_target + 10 to
  // Y_target in 0.3 s, its x kept.
  static void EffectActNumImage(eng::Image* imageTarget, float Y_target);
};
