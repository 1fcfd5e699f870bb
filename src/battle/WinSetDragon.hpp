#pragma once
// The win scene's coin display: the coins the level paid and the player's
// total with them.
#include "platform/scene/World.hpp"
#include "platform/ui/Text.hpp"

class WinSetDragon : public eng::Component {
 public:
  eng::Ref<eng::Text> coinGetText;
  eng::Ref<eng::Text> coinAllText;

  // Shows the level's reward, MainParameter.clearCoinNum.
  void Start() override;
  void SetCoinNum(int coinNum);
};
