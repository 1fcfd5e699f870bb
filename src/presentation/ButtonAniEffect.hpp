#pragma once
// An animated button: it pops in each time it is shown, squashes when pressed
// and plays its sound, and runs its click handlers 0.1 s after the press. It
// takes one press per second: a press during the squash is ignored. With
// autoMove it breathes while it waits.
//
// A button used while the game is paused (time scale 0) sets unscaledTime:
// its entrance and its click delay then run on unscaled time.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/World.hpp"
#include "platform/ui/PointerHandler.hpp"

class ButtonAniEffect : public eng::Component, public eng::PointerHandler {
 public:
  bool interactable = true;
  bool autoMove = false;
  int audioBtnType = 0;             // the UI sound of a press
  bool btnTweenEffectOver = true;   // ready for a press
  std::vector<std::function<void()>> onClickMy;
  bool unscaledTime = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(eng::PointerEvent& e) override;

  void Press();
  void MusicPlayButton();
  void InvokeOnClickAction();
  void EnterEffect();
  void PressEffect();
  void AutoMoveEffect();

 private:
  eng::Routine ClickAfterDelay();
  glm::vec3 restScale_{1.f};
};
