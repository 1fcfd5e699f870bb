#pragma once
// A burst of coins each time the object is shown: its child images fly out
// from the middle, spin and fade, and after 1.5 s the object hides itself, so
// that showing it again bursts again. It plays the coin sound.
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

class CoinBurst : public eng::Component {
 public:
  float reach = 260.f;  // how far the coins fly, canvas units

  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Sequence hide_;
};
