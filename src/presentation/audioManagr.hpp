#pragma once
// The game scene's sound player for board and fight sounds. Until the sound
// work lands it only keeps its singleton and plays nothing.
#include "core/Grid.hpp"
#include "platform/scene/World.hpp"

class audioManagr : public eng::Component {
 public:
  static inline eng::Ref<audioManagr> anudioInstance;

  void Awake() override;

  // The hit sound of a drill, a stone break or a collected skill cube.
  // Virtual so that a test can record what is played.
  virtual void PlayHitAudio(COLOR_TYPE baseMy);
  void SwoonAudio();
  void DieAudio();
  void RedieAudio();
};
