#pragma once
// Lifetime of an effect object: 1.5 s after each activation it is
// deactivated (needReGet, so it can be shown again) or destroyed.
#include "platform/scene/World.hpp"

class DesPartical : public eng::Component {
 public:
  bool needReGet = false;
  static constexpr float kLifeSeconds = 1.5f;

  void OnEnable() override;

 private:
  eng::Routine LifeEnd();
};
