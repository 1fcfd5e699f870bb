/*
 * Forwards its object's pointer events to optional callbacks, which get the object instead of the
 * event.
 */
#include "platform/ui/PointerListener.hpp"

namespace eng {

PointerListener& PointerListener::Get(GameObject& obj) {
  // Repeated calls share one listener, so assigning onDown again replaces the earlier callback.
  if (auto* l = obj.GetComponent<PointerListener>()) return *l;
  return *obj.AddComponent<PointerListener>();
}

// Copies, so a handler may replace itself.
void PointerListener::OnPointerDown(PointerEvent&) {
  if (auto h = onDown) h(&gameObject());
}
void PointerListener::OnPointerUp(PointerEvent&) {
  if (auto h = onUp) h(&gameObject());
}
void PointerListener::OnPointerClick(PointerEvent&) {
  if (auto h = onClick) h(&gameObject());
}

}  // namespace eng
