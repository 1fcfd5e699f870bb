/*
 * Turns the primary button's raw edges into pointer events, once per input frame. BeginFrame finds
 * the graphic under the pointer with Raycast, climbs from it to a handling object with
 * HandlerTarget and calls the handlers there through Deliver. The press target and press position
 * outlive the frame, because the release is sent to the remembered object and not to whatever is
 * under the pointer by then.
 */
#include "platform/ui/EventSystem.hpp"

#include <algorithm>

#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"

namespace eng {

namespace {
enum Which { kDown, kUp, kClick };

bool HasHandler(const GameObject& go) {
  for (auto& c : go.components())
    if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
  return false;
}
}  // namespace

void EventSystem::Register(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void EventSystem::Unregister(Canvas* c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end()); }

// Matches canvases by their owner, so the list keeps no pointer to a canvas of the destroyed
// object. Each listed canvas is asked for its object here, so it must still be alive.
void EventSystem::OnObjectDestroyed(GameObject& obj) {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [&](Canvas* c) { return &c->gameObject() == &obj; }),
                  canvases_.end());
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 p) const {
  std::vector<Graphic*> drawn, hits;
  Canvas::CollectAllGraphics(*world, drawn);
  // The list is in draw order, so walking it backwards puts the last drawn, top-most graphic
  // first.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
    if ((*it)->catchesTaps() && (*it)->Contains(p)) hits.push_back(*it);
  return hits;
}

Graphic* EventSystem::Raycast(glm::vec2 p) const {
  std::vector<Graphic*> drawn;
  Canvas::CollectAllGraphics(*world, drawn);
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
    if ((*it)->catchesTaps() && (*it)->Contains(p)) return *it;
  return nullptr;
}

GameObject* EventSystem::HandlerTarget(GameObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (HasHandler(t->gameObject())) return &t->gameObject();
  return nullptr;
}

bool EventSystem::IsPointerOverCanvas() const {
  auto* in = world->findSystem<Input>();
  return in && Raycast(in->pointerPosition()) != nullptr;
}

void EventSystem::Deliver(GameObject* target, PointerEvent& e, int which) {
  // An object deactivated while the button was held gets no release and no click.
  if (!target || !target->activeInHierarchy()) return;
  // Collect first: a handler may add or remove components.
  std::vector<Ref<Component>> handlers;
  for (auto& c : target->components())
    if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
  for (auto& r : handlers) {
    Component* c = r.get();
    // A handler that ran earlier in this loop may have disabled this component or left its Ref
    // empty.
    if (!c || !c->isActiveAndEnabled()) continue;
    auto* h = dynamic_cast<PointerHandler*>(c);
    if (which == kDown)
      h->OnPointerDown(e);
    else if (which == kUp)
      h->OnPointerUp(e);
    else
      h->OnPointerClick(e);
  }
}

void EventSystem::BeginFrame() {
  auto* in = world->findSystem<Input>();
  if (!in) return;
  in->BeginFrame();  // makes this frame's state if Input has not run yet
  // A second call in the same input frame stops here; otherwise one button edge would be delivered
  // twice.
  if (processedFrame_ == in->frame()) return;
  processedFrame_ = in->frame();

  if (in->rawButtonDown(0)) {
    const glm::vec2 p = in->pointerPosition();
    // Cleared before the raycast, so a press on empty space does not leave the previous target for
    // the next release.
    pressTarget_ = nullptr;
    pressPosition_ = p;
    if (Graphic* g = Raycast(p)) {
      // Consumed even when HandlerTarget finds no handler: a plain picture still keeps the press
      // from the world.
      in->ConsumePress();
      GameObject* target = HandlerTarget(&g->gameObject());
      pressTarget_ = target;
      PointerEvent e{p, p, 0, &g->gameObject(), target, in->frame()};
      Deliver(target, e, kDown);
    }
  }
  if (in->rawButtonUp(0)) {
    const glm::vec2 p = in->pointerPosition();
    GameObject* target = pressTarget_.get();
    // Cleared before delivery, so pressTarget() is already null inside OnPointerUp and
    // OnPointerClick.
    pressTarget_ = nullptr;
    if (target) {
      Graphic* g = Raycast(p);
      GameObject* hit = g ? &g->gameObject() : nullptr;
      PointerEvent e{p, pressPosition_, 0, hit, target, in->frame()};
      Deliver(target, e, kUp);
      // Compares handling objects, not graphics: a press on a button's label released on the same
      // button's icon still clicks. The click gets the same event object as the release, with any
      // changes the handlers made to it.
      if (hit && HandlerTarget(hit) == target) Deliver(target, e, kClick);
    }
  }
}

}  // namespace eng
