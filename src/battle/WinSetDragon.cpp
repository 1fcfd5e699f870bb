#include "battle/WinSetDragon.hpp"

#include <string>

#include "core/MainParameter.hpp"

void WinSetDragon::Start() {
  MainParameter* hub = MainParameter::parameterInstance.get();
  SetCoinNum(hub ? hub->clearCoinNum : 0);
}

void WinSetDragon::SetCoinNum(int coinNum) {
  if (coinGetText) coinGetText->text = "+" + std::to_string(coinNum);
}
