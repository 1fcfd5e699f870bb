#pragma once
// The cameras and renderers that are active and enabled, kept by the world
// so that building a frame's draw list does not walk the whole scene.
#include <cstdint>
#include <vector>

#include "platform/scene/World.hpp"

namespace eng {

class Camera;
class Renderer;

class RenderSet : public System {
 public:
  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(Camera* c);
  void Remove(Camera* c);

  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }

 private:
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  uint64_t nextSerial_ = 1;
};

}  // namespace eng
