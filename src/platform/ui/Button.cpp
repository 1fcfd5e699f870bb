/*
 * Pointer clicks and key presses both end in Click, which alone decides whether the handlers run.
 * A press only sets a flag; ApplyTint derives the colour from it and runs again each LateUpdate,
 * so a change on the button or on a group above it shows without a call.
 */
#include "platform/ui/Button.hpp"

#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"

namespace eng {

namespace {
bool Interactable(const Button& b) { return b.interactable && CanvasGroup::InteractableAt(b.transform()); }
}  // namespace

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (!isActiveAndEnabled())
    g->tint = normalTint;
  else if (!Interactable(*this))
    g->tint = disabledTint;
  else
    g->tint = pressed_ ? pressedTint : normalTint;
}

void Button::OnEnable() { ApplyTint(); }

// Forgetting the press matters because OnEnable tints from the flag and would otherwise come back
// pressed.
void Button::OnDisable() {
  pressed_ = false;
  if (Graphic* g = targetGraphic.get()) g->tint = normalTint;
}

void Button::Update() {
  for (Key k : keys)
    if (Input::GetKeyDown(k)) {
      Click();
      return;
    }
}

void Button::LateUpdate() { ApplyTint(); }

void Button::OnPointerDown(PointerEvent& e) {
  if (e.button != 0 || !Interactable(*this)) return;
  pressed_ = true;
  ApplyTint();
}

// Interactable is not asked here, so a button switched off mid-press still lets go.
void Button::OnPointerUp(PointerEvent& e) {
  if (e.button != 0) return;
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEvent& e) {
  if (e.button != 0) return;
  if (clickTravel >= 0.f) {
    const RectTransform* r = dynamic_cast<const RectTransform*>(&transform());
    const Canvas* c = r ? r->rootCanvas() : nullptr;
    const float scale = c ? c->scaleFactor() : 1.f;
    // Positions are compared in pixels: a clickTravel of 20 at scale 0.5 allows 10.
    if (glm::length(e.position - e.pressPosition) > clickTravel * scale) return;
  }
  Click();
}

void Button::Click() {
  if (!isActiveAndEnabled() || !Interactable(*this)) return;
  // A copy: handlers may change the list.
  auto handlers = onClick;
  for (auto& h : handlers)
    if (h) h();
}

}  // namespace eng
