/*
 * Keeps unordered lists of renderers and cameras without duplicates. Each renderer stores its own
 * index in the list, which makes joining and leaving constant-time, while its serial, renewed at
 * each joining, records the order.
 */
#include "platform/render/RenderSet.hpp"

#include <algorithm>

#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"

namespace eng {

void RenderSet::Add(Renderer* r) {
  if (r->setIndex_ >= 0) return;
  r->serial_ = nextSerial_++;
  r->setIndex_ = int64_t(renderers_.size());
  renderers_.push_back(r);
}

void RenderSet::Remove(Renderer* r) {
  if (r->setIndex_ < 0) return;
  // The last one takes its place, as the draw order comes from the serials.
  Renderer* last = renderers_.back();
  // If r is itself the last, these writes change nothing, and its index must become -1 only
  // afterwards.
  renderers_[size_t(r->setIndex_)] = last;
  last->setIndex_ = r->setIndex_;
  renderers_.pop_back();
  r->setIndex_ = -1;
}

void RenderSet::Add(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void RenderSet::Remove(Camera* c) { cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end()); }

void RenderSet::AddOverlay(Overlay draw) {
  if (std::find(overlays_.begin(), overlays_.end(), draw) == overlays_.end()) overlays_.push_back(draw);
}

}  // namespace eng
