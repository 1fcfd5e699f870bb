#pragma once
// Keeps the shop's camera on the shown character's stage whatever the
// screen's shape: the visible width stays that of the reference screen, and
// the feet stay where the canvas puts the character's place, a fraction of
// the screen's height plus an offset up from its bottom (so the character
// stands on the shop's panel, with the extra height of a tall screen shared
// above and below it).
#include "platform/scene/World.hpp"

class ShopViewFit : public eng::Component {
 public:
  float sceneSize = 2.9f;          // half the visible height on the 1080 x 1920 reference
  float feetFraction = 0.35f;      // of the canvas height, from the bottom
  float feetOffset = 408.f;        // canvas units above that
  float feetY = 0.f;               // the feet's world y

  void LateUpdate() override;
  // The camera's y and size for a screen of the given pixels.
  static float SizeFor(float sceneSize, float width, float height);
  float CentreYFor(float width, float height) const;
};
