#pragma once
// The 15 coin boxes on the map: a box is locked until its level is won, then
// open until it is collected, once, for its coins; a collected box stays
// behind empty.
#include <array>
#include <vector>

#include "platform/scene/World.hpp"
#include "platform/ui/Text.hpp"

class CoinGetManage : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Transform>> coinGetPointArr;  // where box i sits
  eng::Template openCoinPrefeb;   // its button collects the box
  eng::Template closeCoinPrefeb;
  eng::Template takenCoinPrefeb;  // the empty box left once collected
  eng::Ref<eng::GameObject> getCoinUIShow;
  eng::Ref<eng::Text> getCoinText;
  std::array<int, 15> coinArrBox = {50, 50, 100, 100, 100, 150, 200, 250, 300, 400, 500, 600, 700, 800, 1000};

  enum class BoxState { Locked, Open, Taken };
  static BoxState StateOf(int box);  // from the save

  void Awake() override;  // sets the boxes out
  void IntSetCoinBox();
  void GetLevelBoxCoin(int touchBoxIndex);
  // The coins panel's button.
  void CloseCoinUI();
};
