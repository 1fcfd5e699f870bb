#pragma once
// A two-state sprite switch: an image that shows onSprite while on and
// offSprite while off. A click swaps it (when swapOnClick) and tells the
// listeners the new state; Swap() does the same from code.
#include <functional>
#include <vector>

#include "platform/render/SpriteRef.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/PointerHandler.hpp"

namespace eng {

class Image;

class Toggle : public Component, public PointerHandler {
 public:
  SpriteRef onSprite;
  SpriteRef offSprite;
  Ref<Image> target;  // default: the Image on this object
  bool swapOnClick = true;
  std::vector<std::function<void(bool)>> onValueChanged;

  bool isOn() const { return on_; }
  // Sets the state and the sprite; listeners hear of a change only.
  void SetOn(bool on);
  void Swap() { SetOn(!on_); }
  // Sets the state and the sprite without telling listeners.
  void SetOnWithoutNotify(bool on);

  void Awake() override;
  void OnPointerClick(PointerEvent& e) override;

 private:
  void Show();
  bool on_ = true;
};

}  // namespace eng
