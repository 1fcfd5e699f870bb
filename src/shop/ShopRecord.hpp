#pragma once
// The part of the save the shop works on, under the save's own field names:
// what is owned, what is equipped, the chosen character and the coins, with
// their first-run values.
#include <array>

struct ShopRecord {
  std::array<bool, 14> headBuyBoolArr{true};
  std::array<bool, 14> bagBuyBoolArr{true};
  std::array<bool, 10> weaponBuyBoolArr{true};
  std::array<bool, 3> charactorBuyBoolArr{false, false, true};
  std::array<bool, 15> skinRabbitBoolArr{true};
  std::array<bool, 15> skinCatBuyBoolArr{true};
  std::array<bool, 15> skinBearBuyBoolArr{true};
  int headEquiptId = 0;
  int bagEquiptId = 0;
  int weaponEquiptId = 0;
  int typePlayer = 2;
  int skinEquiptId = 0;
  int coinNum = 0;
};
