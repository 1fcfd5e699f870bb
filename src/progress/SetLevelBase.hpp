#pragma once
// A level button on the map: its tap opens the level when it is open, and
// reminds the player that it is locked otherwise.
#include "platform/scene/World.hpp"

class SetLevelBase : public eng::Component {
 public:
  int myLevelNum = 0;

  void ButtonLevel();
};
