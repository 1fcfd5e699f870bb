#pragma once
// A label that always shows the player's coins as the save holds them, so a
// payment (the lucky wheel's) shows the moment it is made.
#include "platform/scene/World.hpp"

namespace eng {
class Text;
}  // namespace eng

class CoinTotalText : public eng::Component {
 public:
  eng::Ref<eng::Text> label;

  void LateUpdate() override;
};
