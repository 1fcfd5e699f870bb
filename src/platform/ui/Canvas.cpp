/*
 * Fits a root canvas to the screen and gathers the graphics below it in draw order. Placement is
 * lazy: size, the point conversions and collecting call Refresh, which does nothing while the
 * screen version and reference resolution match the last placement. Enabling registers a canvas
 * with the EventSystem, and Sorted reads that list, so an unregistered canvas is left out of
 * CollectAllGraphics.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>

#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/RenderSet.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/CanvasDraw.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"

namespace eng {

RectTransform& Canvas::rectTransform() const { return static_cast<RectTransform&>(transform()); }

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

// Climbs the whole parent chain and keeps the last canvas met, so the topmost one wins. Disabled
// canvases count too.
Canvas* Canvas::rootCanvas() const {
  const Canvas* found = this;
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return const_cast<Canvas*>(found);
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  // A reference width of zero or less falls back to 1080, which avoids dividing by zero. On a
  // screen 540 pixels wide that gives a scale of 0.5.
  const float ref = root->referenceResolution.x > 0.f ? root->referenceResolution.x : kReferenceWidth;
  return float(Screen::width()) / ref;
}

glm::vec2 Canvas::size() const {
  Refresh();
  if (!transform().isRect()) return glm::vec2(0.f);
  return rectTransform().size();
}

void Canvas::Refresh() const {
  if (!transform().isRect() || !isRootCanvas()) return;
  // Changes made to the RectTransform by hand are not noticed here; they stay until the screen
  // version or the reference resolution changes.
  if (placed_ && placedFor_ == Screen::version() && placedRef_ == referenceResolution) return;
  auto& rt = rectTransform();
  const float s = scaleFactor();
  const glm::vec2 screen = Screen::size();
  // Anchors at the origin, so the size is the size delta alone; the centre
  // of the screen is the pivot. World units under it are screen pixels.
  rt.SetAnchors(glm::vec2(0.f), glm::vec2(0.f));
  rt.SetPivot(glm::vec2(0.5f));
  // Dividing the size by s and then scaling by s covers the screen exactly: 540 x 960 pixels at s
  // = 0.5 gives a size of 1080 x 1920 units, centred at (270, 480).
  rt.SetSizeDelta(screen / s);
  rt.SetLocalScale(glm::vec3(s, s, 1.f));
  rt.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  rt.SetAnchoredPosition(screen * 0.5f);
  placed_ = true;
  placedFor_ = Screen::version();
  placedRef_ = referenceResolution;
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) const {
  Canvas* root = rootCanvas();
  root->Refresh();
  // The root's matrix is used even when this is a nested canvas, so points are in the root's
  // units. (0, 0) lands on the middle of the screen.
  return glm::vec2(root->transform().localToWorld() * glm::vec4(p, 0.f, 1.f));
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 p) const {
  Canvas* root = rootCanvas();
  root->Refresh();
  return glm::vec2(root->transform().worldToLocal() * glm::vec4(p, 0.f, 1.f));
}

void Canvas::Awake() {
  if (!transform().isRect())
    Debug::LogError("Canvas on '" + gameObject().name +
                    "' needs a RectTransform (make the object with CreateUIObject); it will not be drawn");
  // Input first, so its frame state is made before the event system reads it.
  world().system<Input>();
  sequence_ = world().system<EventSystem>().NextSequence();
  world().system<RenderSet>().AddOverlay(&AppendCanvases);
  Refresh();
}

void Canvas::OnEnable() {
  if (transform().isRect()) world().system<EventSystem>().Register(this);
}

void Canvas::OnDisable() {
  if (auto* es = world().findSystem<EventSystem>()) es->Unregister(this);
}

void Canvas::Collect(const Transform& t, std::vector<Graphic*>& out, bool top) const {
  const GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  // The top call skips this test, or the canvas being collected would exclude itself. A disabled
  // nested canvas does not stop the walk, so its graphics join the canvas above.
  if (!top)
    if (auto* c = go.GetComponent<Canvas>(); c && c->enabled()) return;  // drawn on its own
  for (auto& comp : go.components())
    if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->enabled() && t.isRect()) out.push_back(g);
  for (auto* ch : t.children()) Collect(*ch, out, false);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
  if (!isActiveAndEnabled()) return;
  Refresh();
  Collect(transform(), out, true);
}

std::vector<Canvas*> Canvas::Sorted(World& world) {
  std::vector<Canvas*> v;
  if (auto* es = world.findSystem<EventSystem>())
    for (auto* c : es->canvases())
      if (c->isActiveAndEnabled()) v.push_back(c);
  // Lower orders come first and are drawn underneath; on a tie the canvas that woke earlier goes
  // first.
  std::stable_sort(v.begin(), v.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->sequence() < b->sequence();
  });
  return v;
}

void Canvas::CollectAllGraphics(World& world, std::vector<Graphic*>& out) {
  for (auto* c : Sorted(world)) c->CollectGraphics(out);
}

}  // namespace eng
