#include "platform/render/RenderSet.hpp"

#include <algorithm>

#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"

namespace eng {

void RenderSet::Add(Renderer* r) {
  if (std::find(renderers_.begin(), renderers_.end(), r) != renderers_.end()) return;
  r->serial_ = nextSerial_++;
  renderers_.push_back(r);
}

void RenderSet::Remove(Renderer* r) {
  auto it = std::find(renderers_.begin(), renderers_.end(), r);
  if (it == renderers_.end()) return;
  *it = renderers_.back();
  renderers_.pop_back();
}

void RenderSet::Add(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void RenderSet::Remove(Camera* c) { cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end()); }

void RenderSet::AddOverlay(Overlay draw) {
  if (std::find(overlays_.begin(), overlays_.end(), draw) == overlays_.end()) overlays_.push_back(draw);
}

}  // namespace eng
