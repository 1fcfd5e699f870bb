/*
 * Answers what the enabled groups from a transform up to its root say together about opacity, taps
 * and presses.
 */
#include "platform/ui/CanvasGroup.hpp"

namespace eng {

namespace {
// Visits the nearest group first; f returns false to end the climb.
template <class F>
void ForGroups(const Transform& t, F&& f) {
  for (const Transform* p = &t; p; p = p->parent())
    if (auto* g = p->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !f(*g)) return;
}
}  // namespace

float CanvasGroup::AlphaAt(const Transform& t) {
  float a = 1.f;
  ForGroups(t, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::BlocksAt(const Transform& t) {
  bool blocks = true;
  ForGroups(t, [&](const CanvasGroup& g) {
    // The first group that says false settles it, and a true above cannot undo that. With no group
    // the answer stays true.
    blocks = g.blocksRaycasts;
    return blocks;
  });
  return blocks;
}

bool CanvasGroup::InteractableAt(const Transform& t) {
  bool on = true;
  ForGroups(t, [&](const CanvasGroup& g) {
    on = g.interactable;
    return on;
  });
  return on;
}

}  // namespace eng
