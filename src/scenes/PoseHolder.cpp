#include "scenes/PoseHolder.hpp"

namespace scenes {

void PoseHolder::Update() {
  if (!animator) return;
  animator->SetInteger("StateNum", stateNum);
  if (!boolean.empty() && animator->currentState() != state) animator->SetBool(boolean, true);
}

}  // namespace scenes
