#pragma once
// A small shake of the game's view on heavy events: a stone broken, a chain
// clear (stronger for a larger one), a cube or the boss's attack landing on
// the character; the boss's skills call Shake themselves. The follower adds
// offset() to the camera's place, so the shake never moves the follow itself.
// The offset is a damped pair of sines of the time: no random draw, so a
// shake changes nothing of the game's course.
#include <glm/glm.hpp>

#include "platform/scene/World.hpp"

class ScreenShake : public eng::Component {
 public:
  static inline eng::Ref<ScreenShake> shakeInstance;

  // Strengths in world units, durations in seconds.
  float stoneStrength = 0.07f, stoneTime = 0.2f;
  float chainStrength = 0.06f, chainTime = 0.28f;
  float chainPerCube = 0.01f, chainMax = 0.14f;  // a larger clear shakes harder
  float hitStrength = 0.16f, hitTime = 0.35f;

  void Awake() override;
  void Update() override;

  // Starts a shake; one already running that is stronger is left as it is.
  void Shake(float strength, float seconds);
  glm::vec2 offset() const { return offset_; }
  bool shaking() const { return left_ > 0.f; }

 private:
  float strength_ = 0.f, time_ = 0.f, left_ = 0.f, phase_ = 0.f;
  glm::vec2 offset_{0.f};
};
