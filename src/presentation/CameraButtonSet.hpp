#pragma once
// The photo button: it hides the screen's controls for a second so that the
// picture is clean, shows its own label meanwhile, then brings the controls
// back and pops its message.
#include <vector>

#include "platform/scene/World.hpp"
#include "platform/ui/Text.hpp"

class CameraButtonSet : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> disappearObjArr;
  eng::Ref<eng::Text> remindText;
  eng::Ref<eng::GameObject> ShowText;

  void CameraButton();
  // The label shows when stateBool is false, the controls when it is true.
  void SetObjdisappear(bool stateBool);
  // The text pop, without taking the text's own tweens away.
  void EffectText(eng::Text* targetText);
};
