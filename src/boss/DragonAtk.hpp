#pragma once
// A boss object's component, placed on the dragons, serpents and warriors; it answers the
// full health of the entry it loaded.
#include "boss/MonsterBase.hpp"

class DragonAtk : public MonsterBase {
 public:
  int GetBloodMAX() override { return bloodMax; }
};
