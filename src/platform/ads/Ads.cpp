#include "platform/ads/Ads.hpp"

namespace eng {

const char* AdResultName(AdResult r) {
  switch (r) {
    case AdResult::Finished: return "finished";
    case AdResult::Skipped: return "skipped";
    case AdResult::Failed: return "failed";
  }
  return "?";
}

AdNetwork::~AdNetwork() = default;

void AdNetwork::Post(std::function<void()> fn) {
  if (ads_) ads_->Post(this, std::move(fn));
}

const char* Ads::SlotName(Slot s) { return s == Slot::Primary ? "primary" : "secondary"; }

Ads::~Ads() {
  // Networks may hold scene objects (a video on screen); they go while the world still stands.
  Remove(Slot::Primary);
  Remove(Slot::Secondary);
}

AdNetwork* Ads::Install(Slot s, std::unique_ptr<AdNetwork> network) {
  Remove(s);
  if (network) network->ads_ = this;
  std::lock_guard<std::mutex> lock(mutex_);
  Installed& slot = nets_[int(s)];
  slot.network = std::move(network);
  slot.serial = ++serial_;
  return slot.network.get();
}

void Ads::Remove(Slot s) {
  std::unique_ptr<AdNetwork> gone;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Installed& slot = nets_[int(s)];
    if (!slot.network) return;
    const uint64_t serial = slot.serial;
    std::erase_if(posted_, [&](const Posted& p) { return p.serial == serial; });
    gone = std::move(slot.network);
    slot.serial = 0;
  }
  // Freed outside the lock: a network taking its video away destroys objects.
  gone.reset();
}

bool Ads::IsShowing() const {
  for (const auto& n : nets_)
    if (n.network && n.network->IsShowing()) return true;
  return false;
}

void Ads::Post(const AdNetwork* from, std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& slot : nets_)
    if (slot.network && slot.network.get() == from) {
      posted_.push_back({slot.serial, std::move(fn)});
      return;
    }
}

bool Ads::Current(uint64_t serial) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& slot : nets_)
    if (slot.network && slot.serial == serial) return true;
  return false;
}

void Ads::BeginFrame() {
  const float dt = world ? world->clock.unscaledDeltaTime() : Clock::kFrame;
  for (auto& slot : nets_)
    if (slot.network) slot.network->Update(dt);
  // What is posted while these run (a load asked for by a listener) waits for
  // the next frame, as an SDK's answer would.
  std::vector<Posted> now;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    now.swap(posted_);
  }
  for (auto& p : now)
    if (Current(p.serial)) p.fn();
}

}  // namespace eng
