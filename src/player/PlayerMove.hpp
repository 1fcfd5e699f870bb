#pragma once
// The character: follows routes, drills, falls, is stunned, dies and revives.
#include "platform/scene/World.hpp"

class PlayerMove : public eng::Component {
 public:
  static inline eng::Ref<PlayerMove> playMoveInstance;
  // The character's transform; its position is the character's feet.
  eng::Ref<eng::Transform> playerTrans;

  void Awake() override;
  // Called after every removal from the board: the character falls when its footing is gone.
  void DownMovePlayer();
};
