#pragma once
// Pointer events as callbacks on any canvas object, for code that registers
// handlers at run time:
//   eng::PointerListener::Get(obj).onDown = [this](GameObject* go) { ... };
#include <functional>

#include "platform/scene/Component.hpp"
#include "platform/ui/PointerHandler.hpp"

namespace eng {

class PointerListener : public Component, public PointerHandler {
 public:
  using Handler = std::function<void(GameObject*)>;
  Handler onDown;
  Handler onUp;
  Handler onClick;

  // The object's listener, added when it has none.
  static PointerListener& Get(GameObject& obj);

  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnPointerClick(PointerEvent& e) override;
};

}  // namespace eng
