#pragma once
// The depth readout under the fight's band: how many rows the character
// stands below the row it started on, "深度 12 层".
#include <string>

#include "platform/scene/World.hpp"
#include "platform/ui/Text.hpp"

class DepthReadout : public eng::Component {
 public:
  eng::Ref<eng::Text> label;
  float startFeetY = 8.f;  // where the character's feet are at rest on the top row: depth 0

  // Whole rows below the start for feet at y (0 above it).
  static int RowsBelow(float startFeetY, float feetY);
  static std::string TextFor(int rows);

  void Update() override;

 private:
  int shown_ = -1;
};
