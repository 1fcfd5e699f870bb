#pragma once
// One rewarded-video advertising network, as the game sees it.
//
// A network is started with the publisher's identifier, loads a video for a
// placement (a rewarded unit) on request, says whether a placement has one
// ready, and shows it full screen. While a video plays the network may report
// that the viewer earned the reward; when it goes away it reports how it
// ended. Networks with self-filled placements (named at Initialize) load them
// on their own and again after every showing.
//
// Every event reaches its listeners on the main thread, at the start of a
// frame: a network whose SDK calls back on another thread hands the call to
// Post, and Ads delivers it. No event is raised inside the call that caused
// it (a Show never reports its end before it returns).
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Signal.hpp"

namespace eng {

class Ads;

// How a shown video ended: watched to the end, closed before it, or not shown
// at all (a broken video, nothing to draw it with).
enum class AdResult { Finished, Skipped, Failed };
const char* AdResultName(AdResult r);

class AdNetwork {
 public:
  virtual ~AdNetwork();
  AdNetwork() = default;
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // A short name for messages and the state dump.
  virtual std::string name() const = 0;
  // Test mode: the network's test videos instead of paying ones.
  virtual void Initialize(const std::string& publisherId, bool testMode = false,
                          const std::vector<std::string>& selfFilled = {}) = 0;
  virtual bool IsInitialized() const = 0;
  // Asks for a video; answered later by loaded or loadFailed. A request made
  // while one is loading starts it again.
  virtual void Load(const std::string& placement) = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  // Shows the placement's video: false when none is ready (and nothing
  // follows). Otherwise closed follows once, with done called just before it.
  virtual bool Show(const std::string& placement, std::function<void(AdResult)> done = {}) = 0;
  // A video of this network is on screen.
  virtual bool IsShowing() const = 0;
  // Once a frame, on the main thread, with the unscaled seconds of the frame.
  virtual void Update(float seconds) {}

  Signal<std::string> loaded;                     // placement
  Signal<std::string, std::string> loadFailed;    // placement, the network's message
  Signal<std::string> rewardEarned;               // placement
  Signal<std::string, AdResult> closed;           // placement, how it ended

  // The system that delivers this network's events (set by Ads::Install).
  Ads* ads() const { return ads_; }

 protected:
  // Runs fn on the main thread at the start of the next frame. Safe to call
  // from any thread.
  void Post(std::function<void()> fn);

 private:
  friend class Ads;
  Ads* ads_ = nullptr;
};

}  // namespace eng
