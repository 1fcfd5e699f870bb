#pragma once
// The start mask and the revival window as the character's flow uses them.
// They belong to the battle controller; until it carries them (with the start
// tap and the spikes' reposition on revival), the player's part of the game
// scene registers its own here and these calls act on them.
#include "platform/scene/World.hpp"

class PlayerHud {
 public:
  static inline eng::Ref<eng::GameObject> startMask;
  static inline eng::Ref<eng::GameObject> replayWindow;

  static eng::GameObject* ReplayWindow();
  static eng::GameObject* StartMask();
  // The revival closes the window (and moves the spikes away, once they exist).
  static void SetStabPosReLife();
  // The start tap: the run switch comes on and the mask goes away.
  static void TouchGameStar();
  // A falling cube reached the character: the battle controller's hit, or,
  // until it has one, a stun unless the character is stunned already.
  static void CubeHitPlayer();
};
