#pragma once
// The start mask and the revival window as the character's flow uses them.
// The scene registers its own here. They belong to the battle controller's
// screen; the character only opens and closes them.
#include "platform/scene/World.hpp"

class PlayerHud {
 public:
  static inline eng::Ref<eng::GameObject> startMask;
  static inline eng::Ref<eng::GameObject> replayWindow;

  static eng::GameObject* ReplayWindow() { return replayWindow.get(); }
  static eng::GameObject* StartMask() { return startMask.get(); }
  // The revival closes the window.
  static void SetStabPosReLife();
  // The start tap: the run switch comes on and the mask goes away.
  static void TouchGameStar();
};
