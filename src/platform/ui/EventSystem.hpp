#pragma once
// Delivers the pointer to canvas elements. At the start of each frame (after
// the input state is made) it takes a new press, finds the top-most active
// element under it that catches taps across every canvas in draw order,
// marks the press consumed in Input (so the world does not see it) and
// delivers pointer-down; on release it delivers pointer-up and, when the
// pointer is still over the same target, the click.
//
// Canvases register themselves here when enabled; world.system<EventSystem>()
// is made by the first canvas.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Ref.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/PointerHandler.hpp"

namespace eng {

class Canvas;
class Graphic;

class EventSystem : public System {
 public:
  // The top-most graphic under the point that catches taps; null if none.
  Graphic* Raycast(glm::vec2 screenPoint) const;
  // Every catching graphic under the point, top-most first.
  std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint) const;
  // The object that would receive a press on the graphic: the graphic's
  // object or its nearest parent with an active, enabled PointerHandler.
  static GameObject* HandlerTarget(GameObject* hit);

  // The pointer is over a catching canvas element now.
  bool IsPointerOverCanvas() const;
  // The object that received the press being held; null if none.
  GameObject* pressTarget() const { return pressTarget_.get(); }

  // Canvases, kept by Canvas::OnEnable / OnDisable.
  void Register(Canvas* c);
  void Unregister(Canvas* c);
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  uint64_t NextSequence() { return ++sequence_; }

  void BeginFrame() override;
  void OnObjectDestroyed(GameObject& obj) override;

 private:
  void Deliver(GameObject* target, PointerEvent& e, int which);
  std::vector<Canvas*> canvases_;
  uint64_t sequence_ = 0;
  Ref<GameObject> pressTarget_;
  glm::vec2 pressPosition_{0.f};
  int64_t processedFrame_ = -1;
};

}  // namespace eng
