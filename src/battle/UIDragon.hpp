#pragma once
// The battle controller of the game scene. Until the fight's own work lands,
// it keeps its singleton, the hammer picture, and answers the two hub reports
// that reach the character: a hit stuns it, a locked cube is only reminded of.
#include <array>
#include <cstdint>

#include "platform/render/Art.hpp"
#include "platform/scene/World.hpp"

class CubeBase;

class UIDragon : public eng::Component {
 public:
  static inline eng::Ref<UIDragon> uiDragonInstance;

  int32_t skinMonster_Index = 0;  // the boss's colour skin: 0 red, 1 yellow, 2 blue

  // The hammer picture on hammer cubes.
  eng::SpriteRef hammerSprite;
  // The picture of each skill kind 0 to 3, on its skill cubes; slot 4 is the lock.
  static constexpr int kLockIcon = 4;
  std::array<eng::SpriteRef, 5> skillIconSprites;

  void Awake() override;

  // Virtual so that a test can record what reaches the controller.
  // A falling cube, a falling stone or a fireball reached the character: it
  // is stunned, unless it is stunned already.
  virtual void DragonCubeHit();
  // The character drilled a locked cube.
  virtual void Locke_CubeRemind();

  // Turns a cube into a skill cube of a kind: its body hidden, the kind's
  // picture shown.
  void SetSkillSprite(CubeBase* cube, int kind);
  // Locks a cube: it keeps its colour and body under the lock picture, and
  // cannot be drilled until the generator reuses it.
  void SetSkillSprite(CubeBase* cube);
};
