#pragma once
// A decoration beside the lucky wheel, moving for as long as it is shown: the
// tree sways a little, back and forth; anything else drops to (20, -195) in
// its parent and starts again from where it began.
#include "platform/scene/World.hpp"

class EffectCoin : public eng::Component {
 public:
  bool isTree = false;

  void Start() override;
};
