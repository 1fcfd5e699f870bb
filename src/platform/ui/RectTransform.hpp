#pragma once
// The transform of a canvas element: a rectangle placed relative to its
// parent's rectangle.
//
//   anchorMin / anchorMax  fractions (0..1) of the parent's rectangle; equal
//                          anchors pin the element to a point, different ones
//                          stretch it with the parent
//   pivot                  the point of the element's own rectangle (0..1)
//                          that its position places and that it turns and
//                          scales about
//   anchoredPosition       the pivot, relative to the anchor point (the point
//                          of the anchor rectangle at the pivot's fraction)
//   sizeDelta              the size minus the anchors' share of the parent
//   offsetMin / offsetMax  the lower-left / upper-right corner relative to
//                          the lower-left / upper-right anchor
//
// All of these are in canvas units (the 1080-wide reference pixels). The
// anchored position is kept when the parent's rectangle changes (a window
// resize), when the anchors or the pivot change, and when the element is
// re-parented without keeping its world position. Local position, rotation
// and scale are the Transform's own: writing the local position moves the
// anchored position with it.
//
// Under a root canvas, world coordinates are screen pixels with the origin
// at the bottom-left corner (the canvas places and scales itself so).
#include <array>

#include <glm/glm.hpp>

#include "platform/scene/Transform.hpp"

namespace eng {

class Canvas;
class World;

// An axis-aligned rectangle: lower-left corner and size.
struct UIRect {
  glm::vec2 min{0.f};
  glm::vec2 size{0.f};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

// Four corners in order: lower-left, upper-left, upper-right, lower-right
// (before any rotation).
using UICorners = std::array<glm::vec2, 4>;

class RectTransform : public Transform {
 public:
  explicit RectTransform(GameObject& owner);
  bool isRect() const override { return true; }

  glm::vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const glm::vec2& a);
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const glm::vec2& a);
  void SetAnchors(const glm::vec2& min, const glm::vec2& max);
  glm::vec2 pivot() const { return pivot_; }
  void SetPivot(const glm::vec2& p);

  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(const glm::vec2& p);
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const glm::vec2& s);
  glm::vec2 offsetMin() const;
  void SetOffsetMin(const glm::vec2& v);
  glm::vec2 offsetMax() const;
  void SetOffsetMax(const glm::vec2& v);

  // Helpers: the size with the current anchors; fill the parent with margins.
  void SetSize(const glm::vec2& size);
  void StretchToParent(const glm::vec2& offsetMin = glm::vec2(0.f), const glm::vec2& offsetMax = glm::vec2(0.f));

  // The element's size and its rectangle in its own local space (canvas
  // units, origin at the pivot).
  glm::vec2 size() const;
  UIRect rect() const;

  // The four corners after this element's and its parents' placement,
  // rotation and scale. World corners are screen pixels under a root canvas.
  UICorners WorldCorners() const;
  UICorners CanvasCorners() const;  // in the root canvas's units, origin at the canvas centre
  UICorners ScreenCorners() const;  // pixels, origin bottom-left
  UIRect ScreenRect() const;        // the corners' bounding box in pixels
  UIRect CanvasRect() const;        // the corners' bounding box in canvas units
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;

  RectTransform* parentRect() const;
  // The nearest canvas at or above this element; null outside any canvas.
  Canvas* canvas() const;
  Canvas* rootCanvas() const;

  // Brings the local position up to date with the parent's rectangle (and,
  // first, the ancestors'). Queries call it; the canvas calls it before
  // drawing and hit-testing.
  void Sync() const;
  void SyncChain() const;

 private:
  glm::vec2 AnchorReference() const;  // in the parent's local space
  void SyncSelf() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.f};
  // The anchored position is the truth; the local position follows it. The
  // last synced local position, anchor reference and parent tell us whether
  // someone wrote the local position directly or re-parented us since.
  mutable glm::vec2 anchored_{0.f};
  mutable glm::vec2 syncedLocal_{0.f};
  mutable glm::vec2 syncedRef_{0.f};
  mutable const Transform* syncedParent_ = nullptr;
};

// Makes a canvas element (an object with a RectTransform) under parent.
GameObject* CreateUIObject(World& world, const std::string& name, Transform* parent = nullptr);
// Makes a root canvas object with a Canvas component.
GameObject* CreateCanvasObject(World& world, const std::string& name, int sortingOrder = 0);

}  // namespace eng
