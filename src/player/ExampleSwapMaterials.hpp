#pragma once
// The face cycle of a character preview: a list of faces (the eyes art the
// rig shows at rest) that SetFaceNum steps through, one face per call,
// wrapping at the end. The animation controller calls it (blinks, a smile, a
// wink) as the preview plays.
#include <string>
#include <vector>

#include "platform/scene/World.hpp"

class AnimalRig;

class ExampleSwapMaterials : public eng::Component {
 public:
  // Face names: "open", "closed", "happy", "wink", "star", "focus".
  std::vector<std::string> materials{"open", "closed", "open", "happy", "open", "closed",
                                     "open", "closed", "open", "wink",  "open", "star"};
  // The rig whose face changes: the one on this object unless set.
  eng::Ref<AnimalRig> rend;
  int faceNum = 0;

  void Awake() override;
  void SetFaceNum();
};
