#include "player/PlayerMove.hpp"

void PlayerMove::Awake() {
  playMoveInstance = this;
  if (!playerTrans) playerTrans = &transform();
}

void PlayerMove::DownMovePlayer() {}
