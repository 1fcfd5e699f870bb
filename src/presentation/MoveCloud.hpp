#pragma once
// Drifting clouds. Low clouds (isHighDown false) drift left at 0.1 world
// units a second and come back in at the right: past local x -762 they are
// put at 809, on the same height (their parent is scaled so that its local
// units are small: the numbers are its own). High clouds drift up and left
// and wrap in both directions: x below -6 comes back at 6, y above 10 at -9.
// Clouds on a canvas, whose world units are screen pixels, move by their
// parent's units instead (parentUnits), at a speed of the scene's.
#include <vector>

#include "platform/scene/World.hpp"

class MoveCloud : public eng::Component {
 public:
  bool isHighDown = false;
  std::vector<eng::Ref<eng::Transform>> moveTransArr;
  float speed = 0.1f;        // units a second
  bool parentUnits = false;  // the units are the parent's, not the world's

  void Update() override;
};
