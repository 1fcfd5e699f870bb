#pragma once
// A button: runs its click handlers when clicked while interactable, and
// tints its target graphic (the Image on its own object unless set) while
// pressed or not interactable. A disabled Button component ignores presses,
// but its image still catches them.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Key.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/PointerHandler.hpp"

namespace eng {

class Graphic;

class Button : public Component, public PointerHandler {
 public:
  using Handler = std::function<void()>;

  bool interactable = true;
  Ref<Graphic> targetGraphic;  // default: the Graphic on this object
  glm::vec4 normalTint{1.f};
  glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.f};
  glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  // How far (canvas units) the pointer may travel between press and release
  // for the release still to click: a button on something the finger drags
  // (a scrolled map) is not clicked by a drag that began on it. Negative: any.
  float clickTravel = -1.f;
  // Keys that click the button too, while it is active and interactable.
  std::vector<Key> keys;

  // Handlers in the order added; a handler may add or remove others (the
  // change applies from the next click).
  void AddListener(Handler h) { onClick.push_back(std::move(h)); }
  void RemoveAllListeners() { onClick.clear(); }
  std::vector<Handler> onClick;

  // Runs the handlers as a click would (not when not interactable).
  void Click();
  bool pressed() const { return pressed_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;      // the keys
  void LateUpdate() override;  // keeps the tint in step with interactable
  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnPointerClick(PointerEvent& e) override;

 private:
  void ApplyTint();
  bool pressed_ = false;
};

}  // namespace eng
