#pragma once
// A fireball of the boss, once it has landed: it circles a unit square (down,
// right, up, left, 0.8 s a side) five times, 16 s in all, and hits the
// character it comes within half a unit of. A ball that hits, that the
// character has left more than 12 units below, or that has gone round five
// times goes back to the boss's pool (its object is deactivated).
#include <glm/glm.hpp>

#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

class JudgeBallFire : public eng::Component {
 public:
  eng::Sequence mSequence;  // the circling path
  glm::vec2 transplayerReal{0.f};  // the character's hit point at the last test: its feet + 0.5 up

  static constexpr float kSide = 0.8f;   // seconds a side
  static constexpr int kLoops = 5;
  static constexpr float kHitDistance = 0.5f;
  static constexpr float kLeftBehind = 12.f;  // a ball this far above the character stops

  void OnEnable() override { JudgeStart(); }
  // The path stops and the ball goes back to the pool.
  void OnDisable() override;

  void JudgeStart();
  void JudgeKillPeople();
  void JudgeAtiveFalse();
};
