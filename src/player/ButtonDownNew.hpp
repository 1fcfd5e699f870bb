#pragma once
// Turns a character preview about its up axis while the button is held.
#include "platform/scene/World.hpp"

class ButtonDownNew : public eng::Component {
 public:
  bool isLeft = false;
  eng::Ref<eng::Transform> transParent;

  static constexpr float kTurnSpeed = 150.f;  // degrees per second

  void Awake() override;
  void OnClickDown(eng::GameObject* go);
  void OnClickUp(eng::GameObject* go);
  eng::Routine RoteteCharactor();
};
