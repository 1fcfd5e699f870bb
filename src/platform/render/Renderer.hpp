#pragma once
// Base of everything a camera draws. A renderer is drawn while it is enabled
// and its object is active; the draw list takes it from the render set, which
// renderers join in OnEnable and leave in OnDisable.
#include <cstdint>

#include "platform/scene/Component.hpp"

namespace eng {

class Renderer : public Component {
 public:
  // Among renderers at the same depth (z), lower orders are drawn first.
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Order of joining the render set: the tie-break after z and sorting order.
  uint64_t serial() const { return serial_; }

 private:
  friend class RenderSet;
  uint64_t serial_ = 0;
  // Place in the render set's list, or -1 when not in it: joining and
  // leaving take constant time however many renderers there are.
  int64_t setIndex_ = -1;
};

}  // namespace eng
