#pragma once
// A boss object's component, placed on the casters: wizards, the enchantress, the scarecrow and the pumpkin head; it answers the
// full health of the entry it loaded.
#include "boss/MonsterBase.hpp"

class SuccubaMonster : public MonsterBase {
 public:
  int GetBloodMAX() override { return bloodMax; }
};
