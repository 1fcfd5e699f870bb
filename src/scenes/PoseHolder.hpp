#pragma once
// Holds one animal in one pose for the sheets that show the art: a one-shot
// pose is started again whenever it has played out.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/render/Animator.hpp"
#include "platform/scene/World.hpp"

class AnimalRig;

namespace scenes {

class PoseHolder : public eng::Component {
 public:
  eng::Ref<eng::Animator> animator;
  std::string state;    // the state to show
  std::string boolean;  // the bool that enters it, for one-shots
  int stateNum = 0;
  void Update() override;
};

// One animal in one pose, as the art sheets lay them out.
struct Figure {
  const char* state;
  const char* boolean;
  int stateNum;
  float facing;
  bool stunned;
};

// Every pose of the character once, the stun shown over the idle pose.
const std::vector<Figure>& EveryPose();

// An animal of a kind (0 rabbit, 1 cat, 2 bear) held in the figure's pose at a point.
AnimalRig* MakeFigure(eng::World& w, int kind, const Figure& f, glm::vec3 at);

}  // namespace scenes
