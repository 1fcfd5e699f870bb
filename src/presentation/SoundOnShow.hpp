#pragma once
// Plays one of the UI player's sounds each time its object is shown: the
// loss's sigh when the loss screen opens.
#include "platform/scene/World.hpp"

class SoundOnShow : public eng::Component {
 public:
  int sound = 0;  // an AudioButtonManage::Sound

  // Start, not Awake: the scene's UI player is set up by then.
  void Start() override;
  void OnEnable() override;

 private:
  bool started_ = false;
};
