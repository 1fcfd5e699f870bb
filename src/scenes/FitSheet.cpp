/*
 * Sizes the camera each frame to the larger half-height that the sheet's height or width needs.
 */
#include "scenes/FitSheet.hpp"

#include <algorithm>

#include "platform/render/Camera.hpp"

namespace scenes {

float FitSheet::SizeFor(glm::vec2 sheet, float aspect) {
  // A 10 by 4 sheet at aspect 2 gives max(2, 2.5) = 2.5; the floor on the aspect avoids dividing
  // by zero.
  return std::max(0.5f * sheet.y, 0.5f * sheet.x / std::max(aspect, 1e-3f));
}

void FitSheet::LateUpdate() {
  if (auto* cam = GetComponent<eng::Camera>()) cam->orthographicSize = SizeFor(sheet, cam->aspect());
}

}  // namespace scenes
