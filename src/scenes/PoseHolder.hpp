#pragma once
// Holds one animal in one pose for the sheets that show the art: a one-shot
// pose is started again whenever it has played out.
#include <string>

#include "platform/render/Animator.hpp"
#include "platform/scene/World.hpp"

namespace scenes {

class PoseHolder : public eng::Component {
 public:
  eng::Ref<eng::Animator> animator;
  std::string state;    // the state to show
  std::string boolean;  // the bool that enters it, for one-shots
  int stateNum = 0;
  void Update() override;
};

}  // namespace scenes
