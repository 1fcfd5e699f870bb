#pragma once
// A boss object's component, placed on the bats, spiders and insects; it answers the
// full health of the entry it loaded.
#include "boss/MonsterBase.hpp"

class MonsterBat : public MonsterBase {
 public:
  int GetBloodMAX() override { return bloodMax; }
};
