#pragma once
// The spike row above the column: it sinks 0.02 units every fixed step (one
// unit a second) while the run is on, and every half second, run or not, it
// checks the character; within one unit of it, the character dies. After a
// kill it checks nothing until it is activated again (the revival moves it
// away and activates it).
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

class StabMoveDown : public eng::Component {
 public:
  float distanceStab_Charactor = 0.f;  // vertical distance to the character at the last check
  eng::Sequence tTemp;                 // the endless half-second check

  static constexpr float kSinkPerStep = 0.02f;  // units per fixed step of 0.02 s
  static constexpr float kCheckSeconds = 0.5f;
  static constexpr float kKillDistance = 1.f;

  void OnEnable() override;
  void OnDisable() override { tTemp.Kill(); }
  void FixedUpdate() override;
  void JudgeCharactorDie();
};
