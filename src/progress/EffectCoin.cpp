/*
 * Start sets one endless tween of two-second passes; Yoyo reverses each pass, Restart jumps back.
 */
#include "progress/EffectCoin.hpp"

#include "platform/tween/Shortcuts.hpp"

void EffectCoin::Start() {
  if (isTree)
    eng::DOLocalRotate(transform(), {0.f, 0.f, -8.f}, 2.f).SetLoops(-1, eng::LoopType::Yoyo);
  else
    eng::DOLocalMove(transform(), {20.f, -195.f, 0.f}, 2.f).SetLoops(-1, eng::LoopType::Restart);
}
