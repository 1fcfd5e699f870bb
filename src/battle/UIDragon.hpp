#pragma once
// The battle controller of the game scene. Until the fight's own work lands,
// it keeps its singleton, the hammer picture, and answers the two hub reports
// that reach the character: a hit stuns it, a locked cube is only reminded of.
#include "platform/render/Art.hpp"
#include "platform/scene/World.hpp"

class UIDragon : public eng::Component {
 public:
  static inline eng::Ref<UIDragon> uiDragonInstance;

  // The hammer picture on hammer cubes.
  eng::SpriteRef hammerSprite;

  void Awake() override;

  // Virtual so that a test can record what reaches the controller.
  // A falling cube, a falling stone or a fireball reached the character: it
  // is stunned, unless it is stunned already.
  virtual void DragonCubeHit();
  // The character drilled a locked cube.
  virtual void Locke_CubeRemind();
};
