#include "battle/WinSetDragon.hpp"

#include <string>

#include "core/MainParameter.hpp"
#include "progress/WriteInfo.hpp"

void WinSetDragon::Start() {
  MainParameter* hub = MainParameter::parameterInstance.get();
  SetCoinNum(hub ? hub->clearCoinNum : 0);
}

void WinSetDragon::SetCoinNum(int coinNum) {
  if (coinGetText) coinGetText->text = std::string("+").append(std::to_string(coinNum));
  // The total after the reward, which the win has already saved.
  if (WriteInfo* save = WriteInfo::writeInfoInstance.get(); save && coinAllText)
    coinAllText->text = std::to_string(save->gameLevelStatus.coinNum);
}
