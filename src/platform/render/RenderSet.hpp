#pragma once
// The cameras and renderers that are active and enabled, kept by the world
// so that building a frame's draw list does not walk the whole scene, and
// the overlays: drawing that goes over every camera's picture (the canvases
// add theirs), in the order they were added.
#include <cstdint>
#include <vector>

#include "platform/scene/World.hpp"

namespace eng {

class Camera;
class DrawList;
class Renderer;

class RenderSet : public System {
 public:
  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(Camera* c);
  void Remove(Camera* c);
  using Overlay = void (*)(World&, DrawList&);
  void AddOverlay(Overlay draw);  // once each: adding it again changes nothing

  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Overlay>& overlays() const { return overlays_; }

 private:
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Overlay> overlays_;
  uint64_t nextSerial_ = 1;
};

}  // namespace eng
