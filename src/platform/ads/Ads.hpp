#pragma once
// The rewarded-video layer of a world: the two networks (the primary is asked
// first, the secondary second), the game's presenter for videos the engine
// draws itself, and the delivery of every network event on the main thread.
//
// At the start of each frame the networks update (loads finish, a video plays
// on) and the events posted since the last frame are delivered, in the order
// posted. A world without networks simply never has a video.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/ads/AdNetwork.hpp"
#include "platform/ads/AdShowing.hpp"
#include "platform/scene/World.hpp"

namespace eng {

class Ads : public System {
 public:
  enum class Slot { Primary, Secondary };
  static const char* SlotName(Slot s);

  ~Ads() override;

  // Puts a network in a slot; the one there goes, with its undelivered events.
  AdNetwork* Install(Slot s, std::unique_ptr<AdNetwork> network);
  void Remove(Slot s);
  AdNetwork* network(Slot s) const { return nets_[int(s)].network.get(); }

  // How the game draws a video that a built-in network shows.
  void SetPresenter(AdPresenter p) { presenter_ = std::move(p); }
  const AdPresenter& presenter() const { return presenter_; }

  // A video of any network is on screen.
  bool IsShowing() const;

  // Runs fn at the start of the next frame, if the network is still installed
  // then. Safe from any thread.
  void Post(const AdNetwork* from, std::function<void()> fn);

  void BeginFrame() override;

 private:
  struct Installed {
    std::unique_ptr<AdNetwork> network;
    uint64_t serial = 0;
  };
  struct Posted {
    uint64_t serial;  // of the installation that posted it
    std::function<void()> fn;
  };
  bool Current(uint64_t serial) const;

  Installed nets_[2];
  uint64_t serial_ = 0;
  AdPresenter presenter_;
  // Guards the slots' pointers and serials, and the posted events.
  mutable std::mutex mutex_;
  std::vector<Posted> posted_;
};

}  // namespace eng
