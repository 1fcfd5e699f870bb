#pragma once
// A canvas: the root of a tree of canvas elements drawn over the world.
//
// A root canvas covers the screen. Its reference resolution is 1080 x 1920
// and it keeps the reference width: one canvas unit is screen width / 1080
// pixels, and the canvas is 1080 units wide and screen height / scale units
// tall. It places its own RectTransform so that world coordinates of every
// element under it are screen pixels (origin bottom-left).
//
// Canvases are drawn in order of sortingOrder (then creation order); inside a
// canvas, elements are drawn depth first in sibling order, each child over
// its parent. A canvas under another canvas only overrides the sorting order
// of its subtree.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"

namespace eng {

class Graphic;
class RectTransform;

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1080.f;
  static constexpr float kReferenceHeight = 1920.f;

  int sortingOrder = 0;
  glm::vec2 referenceResolution{kReferenceWidth, kReferenceHeight};

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's size in canvas units.
  glm::vec2 size() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  RectTransform& rectTransform() const;

  // Canvas units (origin at the canvas centre) <-> screen pixels (origin bottom-left).
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
  glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;

  // Places the root canvas for the current screen size (cheap when nothing
  // changed). Queries call it.
  void Refresh() const;

  // The active graphics of this canvas's own subtree in draw order (nested
  // canvases excluded: they are drawn on their own).
  void CollectGraphics(std::vector<Graphic*>& out) const;
  // Every active canvas of the world in draw order, and all their graphics.
  static std::vector<Canvas*> Sorted(World& world);
  static void CollectAllGraphics(World& world, std::vector<Graphic*>& out);

  // Internal: the order of creation, for ties of sortingOrder.
  uint64_t sequence() const { return sequence_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Collect(const Transform& t, std::vector<Graphic*>& out, bool top) const;
  uint64_t sequence_ = 0;
  mutable uint32_t placedFor_ = ~0u;
  mutable glm::vec2 placedRef_{0.f};
  mutable bool placed_ = false;
};

}  // namespace eng
