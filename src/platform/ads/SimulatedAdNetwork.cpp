/*
 * Keeps a state for each placement (empty, loading, ready) and at most one video on screen, both
 * moved on by Update. Load only starts a countdown that Update ends; Show spends a ready placement
 * and has the presenter draw it. Listeners are called through Post, never directly, so they run
 * after the networks' updates and are dropped if the network is removed first. Initialize must
 * come first: until then loads fail and nothing is ready.
 */
#include "platform/ads/SimulatedAdNetwork.hpp"

#include <algorithm>

#include "platform/ads/Ads.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

namespace eng {

SimulatedAdNetwork::SimulatedAdNetwork(std::string name, Settings s, uint64_t seed)
    : settings(s), name_(std::move(name)), random_(seed) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  if (view_ && ads() && ads()->world) ads()->world->Destroy(view_.get());
}

void SimulatedAdNetwork::Initialize(const std::string& publisherId, bool testMode,
                                    const std::vector<std::string>& selfFilled) {
  // A second call changes nothing, not even the ids. The flag is set before the loop because Load
  // refuses without it.
  if (initialized_) return;
  initialized_ = true;
  testMode_ = testMode;
  publisherId_ = publisherId;
  selfFilled_ = selfFilled;
  for (const auto& p : selfFilled_) Load(p);
}

bool SimulatedAdNetwork::SelfFilled(const std::string& placement) const {
  return std::find(selfFilled_.begin(), selfFilled_.end(), placement) != selfFilled_.end();
}

void SimulatedAdNetwork::Load(const std::string& placement) {
  if (!initialized_) {
    Post([this, placement] { loadFailed.Emit(placement, "the network is not initialized"); });
    return;
  }
  // Asking again restarts the wait, even for a ready placement, which then has no video until the
  // new load ends.
  Placement& p = placements_[placement];
  p.state = Placement::State::Loading;
  p.left = std::max(0.f, settings.loadSeconds);
}

bool SimulatedAdNetwork::IsReady(const std::string& placement) const {
  auto it = placements_.find(placement);
  return initialized_ && it != placements_.end() && it->second.state == Placement::State::Ready;
}

bool SimulatedAdNetwork::Loading(const std::string& placement) const {
  auto it = placements_.find(placement);
  return it != placements_.end() && it->second.state == Placement::State::Loading;
}

bool SimulatedAdNetwork::Show(const std::string& placement, std::function<void(AdResult)> done) {
  if (showing_ || !IsReady(placement)) return false;
  placements_[placement].state = Placement::State::Empty;
  showing_ = std::make_shared<AdShowing>(name_, placement, std::max(0.1f, settings.videoSeconds));
  done_ = std::move(done);
  earnedSent_ = false;
  // Counts as failed until the presenter answers with a root object. Show still returns true;
  // Failed reaches done after the next Update.
  failedShow_ = true;
  if (ads() && ads()->world && ads()->presenter()) {
    if (GameObject* v = ads()->presenter()(*ads()->world, showing_)) {
      view_ = v;
      // The video stays over a scene change, as a network's own screen would.
      if (!v->transform().parent()) ads()->world->DontDestroyOnLoad(v);
      failedShow_ = false;
    }
  }
  if (failedShow_) {
    Debug::LogWarning(name_ + ": nothing draws the video of '" + placement + "', so it cannot be shown");
    showing_->Close();
  }
  return true;
}

void SimulatedAdNetwork::FinishLoad(const std::string& placement, Placement& p) {
  // A random draw is taken only when videos are available. With failRate 0.1, a draw of 0.05 fails
  // and 0.4 fills.
  if (!settings.available) {
    p.state = Placement::State::Empty;
    Post([this, placement] { loadFailed.Emit(placement, "no fill"); });
  } else if (random_.Value() < settings.failRate) {
    p.state = Placement::State::Empty;
    Post([this, placement] { loadFailed.Emit(placement, "network error"); });
  } else {
    p.state = Placement::State::Ready;
    Post([this, placement] { loaded.Emit(placement); });
  }
}

void SimulatedAdNetwork::Update(float seconds) {
  for (auto& [name, p] : placements_) {
    if (p.state != Placement::State::Loading) continue;
    p.left -= seconds;
    // The margin absorbs rounding from repeated subtraction, which could otherwise cost one more
    // frame.
    if (p.left <= 1e-6f) FinishLoad(name, p);
  }
  if (!showing_) return;
  if (!failedShow_) {
    showing_->Advance(seconds);
    if (showing_->finished() && !earnedSent_) {
      earnedSent_ = true;
      const std::string placement = showing_->placement;
      // Posted before EndShowing posts closed, so the reward is heard first.
      Post([this, placement] { rewardEarned.Emit(placement); });
    }
    if ((viewer == Viewer::WatchesToEnd && showing_->finished()) ||
        (viewer == Viewer::ClosesHalfWay && showing_->elapsed() >= showing_->length * 0.5f))
      showing_->Close();
  }
  if (showing_->closeAsked()) EndShowing();
}

void SimulatedAdNetwork::EndShowing() {
  // Judged by time played, not by the close: a 15 second video closed at 7.5 is Skipped, at 15
  // Finished.
  const AdResult result = failedShow_ ? AdResult::Failed
                          : showing_->finished() ? AdResult::Finished
                                                 : AdResult::Skipped;
  const std::string placement = showing_->placement;
  if (view_ && ads() && ads()->world) ads()->world->Destroy(view_.get());
  view_ = nullptr;
  // Cleared before done runs, so done can already show another ready placement.
  showing_.reset();
  auto done = std::move(done_);
  done_ = nullptr;
  Post([this, placement, result, done] {
    if (done) done(result);
    closed.Emit(placement, result);
  });
  if (SelfFilled(placement)) Load(placement);
}

void SimulatedAdNetwork::FillAll() {
  for (auto& [name, p] : placements_)
    if (p.state != Placement::State::Ready) {
      p.state = Placement::State::Ready;
      const std::string placement = name;
      Post([this, placement] { loaded.Emit(placement); });
    }
}

void SimulatedAdNetwork::DropAll() {
  // Loads under way end without an event; a video on screen plays on.
  for (auto& [name, p] : placements_) p.state = Placement::State::Empty;
}

}  // namespace eng
