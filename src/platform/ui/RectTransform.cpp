/*
 * Places a rectangle by its parent's rectangle and derives corners, bounds and hit tests from it.
 * Sizes are not stored but worked out up the chain of parents on each call. SyncSelf reconciles
 * the anchored position with the Transform's local position, using the values remembered from the
 * last sync; the anchor, pivot and position setters run it before changing anything. Corner
 * queries sync the whole chain first, because the world matrix includes the ancestors' positions.
 */
#include "platform/ui/RectTransform.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"

namespace eng {

RectTransform::RectTransform(GameObject& owner) : Transform(owner) {}

RectTransform* RectTransform::parentRect() const {
  Transform* p = parent();
  return (p && p->isRect()) ? static_cast<RectTransform*>(p) : nullptr;
}

glm::vec2 RectTransform::size() const {
  glm::vec2 ps(0.f);
  if (auto* p = parentRect())
    ps = p->size();
  else if (auto* c = gameObject().GetComponent<Canvas>())
    c->Refresh();  // a root canvas sizes itself to the screen
  // Stretched from 0 to 1 in a 1080-wide parent, a sizeDelta of -40 gives 1040; with equal anchors
  // the size is sizeDelta itself. Without a parent rectangle the anchors add nothing.
  return (anchorMax_ - anchorMin_) * ps + sizeDelta_;
}

UIRect RectTransform::rect() const {
  glm::vec2 s = size();
  // The pivot is the local origin: a width of 100 with pivot 0.5 runs from -50 to 50.
  return {-pivot_ * s, s};
}

glm::vec2 RectTransform::AnchorReference() const {
  auto* p = parentRect();
  if (!p) return glm::vec2(0.f);
  UIRect pr = p->rect();
  // For a 200-wide parent with pivot 0.5 (min -100), anchors 0.25 and 0.75 and own pivot 0, the
  // reference is -100 + 200 * 0.25 = -50.
  return pr.min + pr.size * glm::mix(anchorMin_, anchorMax_, pivot_);
}

void RectTransform::SyncSelf() const {
  // A root canvas places itself for the screen before its children measure it.
  if (auto* p = parentRect(); p && !p->parentRect())
    if (auto* c = p->gameObject().GetComponent<Canvas>()) c->Refresh();
  auto* self = const_cast<RectTransform*>(this);
  const glm::vec3 lp = localPosition();
  const glm::vec2 local(lp);
  const glm::vec2 ref = AnchorReference();
  const Transform* par = parent();
  const bool parentChanged = par != syncedParent_;
  const bool localMoved = local != syncedLocal_;
  // Re-parented keeping the world position: the new local position is the truth.
  const bool keepLocal = parentChanged && localMoved;
  // After a re-parent the old reference belongs to another rectangle, so the new one is used. A
  // direct write under the same parent was made against the old reference: with reference 50, a
  // written 80 means anchored 30, and if the reference is now 70 the element moves on to 100.
  if (keepLocal)
    anchored_ = local - ref;
  else if (localMoved)  // someone wrote the local position: follow it
    anchored_ = local - syncedRef_;
  syncedParent_ = par;
  if (!keepLocal && ref != syncedRef_) {
    syncedRef_ = ref;
    const glm::vec2 want = ref + anchored_;
    self->SetLocalPosition(glm::vec3(want, lp.z));
    // Read back instead of copying `want`, so that the exact comparison with syncedLocal_ next
    // time sees the value actually stored and does not take a difference for an outside write.
    syncedLocal_ = glm::vec2(localPosition());
  } else {
    syncedRef_ = ref;
    syncedLocal_ = local;
  }
}

void RectTransform::Sync() const { SyncSelf(); }

void RectTransform::SyncChain() const {
  const RectTransform* chain[64];
  int n = 0;
  // The walk starts at this element, so n is at least 1 and chain[n - 1] is valid. It covers at
  // most 64 levels; ancestors beyond that are not synced here.
  for (const RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = r;
  if (auto* c = chain[n - 1]->gameObject().GetComponent<Canvas>()) c->Refresh();
  for (int i = n - 1; i >= 0; --i) chain[i]->SyncSelf();
}

void RectTransform::SetAnchorMin(const glm::vec2& a) { SetAnchors(a, anchorMax_); }
void RectTransform::SetAnchorMax(const glm::vec2& a) { SetAnchors(anchorMin_, a); }

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
  // The first sync takes in any direct local write under the old anchors; the second moves the
  // local position to the new reference while anchored_ stays as it was. SetPivot brackets its
  // change in the same way.
  SyncSelf();
  anchorMin_ = min;
  anchorMax_ = max;
  SyncSelf();
  Changed();
}

void RectTransform::SetPivot(const glm::vec2& p) {
  SyncSelf();
  pivot_ = p;
  SyncSelf();
  Changed();
}

glm::vec2 RectTransform::anchoredPosition() const {
  SyncSelf();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(const glm::vec2& p) {
  // Brings syncedRef_ and syncedParent_ up to date, as the new local position is built on that
  // reference.
  SyncSelf();
  anchored_ = p;
  const glm::vec3 lp = localPosition();
  SetLocalPosition(glm::vec3(syncedRef_ + p, lp.z));
  // Remembered so that the next sync does not read this move as someone else's write.
  syncedLocal_ = glm::vec2(localPosition());
}

void RectTransform::SetSizeDelta(const glm::vec2& s) {
  if (s == sizeDelta_) return;
  sizeDelta_ = s;
  Changed();
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.f) - pivot_); }

void RectTransform::SetOffsetMin(const glm::vec2& v) {
  // Moves the lower-left corner and leaves the upper-right one in place. With anchored 10,
  // sizeDelta 100 and pivot 0.5 the offsets are -40 and 60; setting -20 shifts by 20, giving
  // sizeDelta 80 and anchored 20, so offsetMax is still 60.
  const glm::vec2 shift = v - offsetMin();
  const glm::vec2 a = anchored_;
  SetSizeDelta(sizeDelta_ - shift);
  SetAnchoredPosition(a + shift * (glm::vec2(1.f) - pivot_));
}

void RectTransform::SetOffsetMax(const glm::vec2& v) {
  const glm::vec2 shift = v - offsetMax();
  // offsetMax() has just synced, so anchored_ is current here.
  const glm::vec2 a = anchored_;
  SetSizeDelta(sizeDelta_ + shift);
  SetAnchoredPosition(a + shift * pivot_);
}

void RectTransform::SetSize(const glm::vec2& s) {
  glm::vec2 ps(0.f);
  if (auto* p = parentRect()) ps = p->size();
  // The inverse of size(): 400 wanted in a 1000-wide parent with anchors 0 and 1 stores -600.
  SetSizeDelta(s - (anchorMax_ - anchorMin_) * ps);
}

void RectTransform::StretchToParent(const glm::vec2& omin, const glm::vec2& omax) {
  // With anchors at the parent's corners the offsets act as margins; an upper-right margin of 10
  // is passed as -10.
  SetAnchors(glm::vec2(0.f), glm::vec2(1.f));
  SetOffsetMin(omin);
  SetOffsetMax(omax);
}

UICorners RectTransform::WorldCorners() const {
  SyncChain();
  const UIRect r = rect();
  const glm::vec2 lo = r.min, hi = r.max();
  const glm::vec2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
  const glm::mat4& m = localToWorld();
  UICorners out;
  for (int i = 0; i < 4; ++i) out[size_t(i)] = glm::vec2(m * glm::vec4(local[i], 0.f, 1.f));
  return out;
}

UICorners RectTransform::ScreenCorners() const { return WorldCorners(); }

UICorners RectTransform::CanvasCorners() const {
  UICorners c = WorldCorners();
  // Without a root canvas the corners stay in world coordinates.
  if (Canvas* root = rootCanvas()) {
    const glm::mat4 inv = root->transform().worldToLocal();
    for (auto& p : c) p = glm::vec2(inv * glm::vec4(p, 0.f, 1.f));
  }
  return c;
}

namespace {
UIRect Bounds(const UICorners& c) {
  glm::vec2 lo = c[0], hi = c[0];
  for (auto& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo, hi - lo};
}
}  // namespace

UIRect RectTransform::ScreenRect() const { return Bounds(ScreenCorners()); }
UIRect RectTransform::CanvasRect() const { return Bounds(CanvasCorners()); }

bool RectTransform::ContainsScreenPoint(glm::vec2 p) const {
  const UICorners c = ScreenCorners();
  // Inside a convex quad: on the same side of all four edges (either winding,
  // so mirrored elements work too). A collapsed quad contains nothing.
  float sign = 0.f;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 a = c[size_t(i)], b = c[size_t((i + 1) % 4)];
    // The sign tells the side of the edge. For a square from 0 to 10, the point (5, 5) gives -50
    // on all four edges; (12, 5) gives -120 on the left edge but 20 on the right one, so it is
    // outside.
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross == 0.f) continue;  // on this edge's line: inside if the others agree
    if (sign == 0.f)
      sign = cross;
    else if ((cross > 0.f) != (sign > 0.f))
      return false;
  }
  // No edge gave a side, as when all four corners coincide.
  if (sign == 0.f) return false;
  const UIRect b = Bounds(c);
  return b.size.x > 0.f && b.size.y > 0.f && b.Contains(p);
}

Canvas* RectTransform::canvas() const {
  for (const Transform* t = this; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // Does not stop at the first canvas as canvas() does, so the highest one wins.
  for (const Transform* t = this; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

GameObject* CreateUIObject(World& world, const std::string& name, Transform* parent) {
  // The factory supplies the RectTransform at creation, in place of a plain Transform.
  return world.CreateObjectWith(name, parent, [](GameObject& g) { return std::make_unique<RectTransform>(g); });
}

GameObject* CreateCanvasObject(World& world, const std::string& name, int sortingOrder) {
  GameObject* obj = CreateUIObject(world, name, nullptr);
  auto* c = obj->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  c->Refresh();
  return obj;
}

}  // namespace eng
