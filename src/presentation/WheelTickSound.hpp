#pragma once
// The lucky wheel's sounds, on the turning wheel's object (with an audio
// source): a tick each time a sector's edge passes the pointer, and the prize
// sound when the wheel comes to rest after a turn.
#include "platform/scene/World.hpp"

class WheelTickSound : public eng::Component {
 public:
  void OnEnable() override;
  void LateUpdate() override;

  int ticks() const { return ticks_; }

 private:
  float last_ = 0.f;
  bool turning_ = false;
  int ticks_ = 0;
};
