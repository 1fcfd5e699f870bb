#pragma once
// Lays the shown children of its object one above another, in their sibling
// order from its own centre upward, a gap apart: two result panels shown at
// once stand one over the other, and one shown alone takes the first place.
#include "platform/scene/World.hpp"

class ShownStack : public eng::Component {
 public:
  float gap = 20.f;  // canvas units between two children

  void LateUpdate() override;
};
