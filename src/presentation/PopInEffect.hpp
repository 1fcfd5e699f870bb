#pragma once
// A panel or a notice that springs up each time it is shown; with a stay time
// it fades out after that many seconds and hides itself.
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"
#include "presentation/SoundNames.hpp"

class PopInEffect : public eng::Component {
 public:
  float fromScale = 0.6f;
  float seconds = 0.35f;
  float stay = -1.f;  // seconds shown before it fades; below 0 it stays
  Sfx sound = Sfx::ui_open;

  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Tween fade_;
};
