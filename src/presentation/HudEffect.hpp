#pragma once
// A small tweened effect that plays each time its object is shown: a burst
// (swells and fades), a puff (rises, swells and fades), a pulse (breathes in
// size), a spin, a bob (floats up and down) or a flash (fades in and out).
// With a life it hides its object again when the life is over, so that a pool
// can show it again. It works on a canvas image or text and on a world sprite.
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

class HudEffect : public eng::Component {
 public:
  enum class Look { Burst, Puff, Pulse, Spin, Bob, Flash };
  Look look = Look::Burst;
  float seconds = 0.6f;      // one play of the look
  float lifeSeconds = 0.6f;  // shown this long; 0 keeps it shown
  float amount = 1.4f;       // burst, puff, pulse: the size reached (times the resting size)
  float travel = 0.f;        // puff, bob: how far it moves up (local units)
  bool unscaled = false;     // runs while the game is paused

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine Life();
  // The opacity of the object's picture, whichever kind it is.
  float Alpha() const;
  void SetAlpha(float a);
  eng::Tween FadeTo(float alpha, float duration);
  glm::vec3 restScale_{1.f};
  glm::vec3 restPos_{0.f};
  glm::vec3 restAngles_{0.f};
  float restAlpha_ = 1.f;
};
