#pragma once
// Pointer events on canvas elements.
//
// A press goes to the top-most element under the pointer that catches taps
// (an Image or Text with raycastTarget, under no CanvasGroup that blocks
// taps). From that element's object up, the first object with an active,
// enabled PointerHandler component receives the event (every such handler
// on that object gets it). The release goes to the object that got the press,
// wherever the pointer is; a click follows the release when the pointer is
// released over an element that leads to the same object.
#include <glm/glm.hpp>

#include "platform/scene/Ref.hpp"

namespace eng {

class GameObject;

struct PointerEvent {
  glm::vec2 position{0.f};       // screen pixels, origin bottom-left
  glm::vec2 pressPosition{0.f};  // where the press began
  int button = 0;                // 0: the primary button (left mouse, a finger)
  GameObject* hit = nullptr;     // the element that caught the tap (down) or lies under the pointer (up)
  GameObject* pressTarget = nullptr;  // the object that received the press
  int64_t frame = 0;
};

// Mix into a Component: class MyButton : public eng::Component, public eng::PointerHandler.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(PointerEvent&) {}
  virtual void OnPointerUp(PointerEvent&) {}
  virtual void OnPointerClick(PointerEvent&) {}
};

}  // namespace eng
