/*
 * Asks at the start of each frame whether the art check has ended, then logs its problems once.
 */
#include "platform/backend/sdl/LateArtReport.hpp"

#include "platform/scene/Debug.hpp"

namespace eng::sdl {

void LateArtReport::BeginFrame() {
  if (done_ || !graphics) return;
  std::vector<std::string> problems;
  if (!graphics->AllArtChecked(false, problems)) return;
  done_ = true;
  for (const std::string& p : problems) Debug::LogError(p);
}

}  // namespace eng::sdl
