/*
 * Scales the step by the frame time, so the frame rate does not change the drift.
 */
#include "board/MoveUpCube.hpp"

void MoveUpCube::Update() {
  auto p = transform().position();
  p.y += kSpeed * eng::DeltaTime();
  transform().SetPosition(p);
}
