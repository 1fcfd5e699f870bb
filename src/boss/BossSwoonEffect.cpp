#include "boss/BossSwoonEffect.hpp"

#include "boss/DragonMove.hpp"

// The stun that activated it has frozen the boss before the frame's update.
void BossSwoonEffect::Update() {
  const DragonMove* dm = DragonMove::dragon_MoveInstance.get();
  if (!dm || !dm->dragonSwoon) gameObject().SetActive(false);
}
