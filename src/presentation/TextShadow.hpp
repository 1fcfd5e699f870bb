#pragma once
// A dark copy of a text a little below and to the right of it, so the text
// reads over any background: it shows the target's words while the target
// is shown.
#include <glm/glm.hpp>

#include "platform/scene/World.hpp"
#include "platform/ui/Text.hpp"

class TextShadow : public eng::Component {
 public:
  eng::Ref<eng::Text> target;

  void LateUpdate() override;
};
