#pragma once
// Keeps a sheet of the given world size whole in the camera's view, whatever
// the screen's shape (the art sheets: poses, items).
#include <glm/glm.hpp>

#include "platform/scene/World.hpp"

namespace scenes {

class FitSheet : public eng::Component {
 public:
  glm::vec2 sheet{1.f};
  static float SizeFor(glm::vec2 sheet, float aspect);
  void LateUpdate() override;
};

}  // namespace scenes
