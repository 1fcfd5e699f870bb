#pragma once
// The built-in network: it behaves as an advertising network would, without
// one. A load takes a while and may fail (or never fill, when the network has
// no videos); a shown video is drawn by the game's presenter (registered with
// Ads) and plays on unscaled time; the reward is earned when it has played to
// the end, and it goes when the viewer closes it. Without a presenter a show
// fails.
//
// The viewer can be stood in for (the simulator, tests): one who closes the
// video the moment it ends, or one who closes it half way.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.hpp"
#include "platform/ads/AdShowing.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/time/Random.hpp"

namespace eng {

class SimulatedAdNetwork : public AdNetwork {
 public:
  struct Settings {
    bool available = true;     // false: every load ends with "no fill"
    float loadSeconds = 2.f;   // how long a load takes
    float failRate = 0.f;      // the share of loads that fail, 0 to 1
    float videoSeconds = 15.f; // the length of a video
  };
  enum class Viewer { Person, WatchesToEnd, ClosesHalfWay };

  SimulatedAdNetwork(std::string name, Settings settings, uint64_t seed);
  ~SimulatedAdNetwork() override;

  Settings settings;
  Viewer viewer = Viewer::Person;

  std::string name() const override { return name_; }
  void Initialize(const std::string& publisherId, bool testMode = false,
                          const std::vector<std::string>& selfFilled = {}) override;
  bool IsInitialized() const override { return initialized_; }
  void Load(const std::string& placement) override;
  bool IsReady(const std::string& placement) const override;
  bool Show(const std::string& placement, std::function<void(AdResult)> done = {}) override;
  bool IsShowing() const override { return showing_ != nullptr; }
  void Update(float seconds) override;

  // Every placement asked for so far gets a video at once, or loses the one
  // it has (what a change of availability means to the simulator).
  void FillAll();
  void DropAll();

  const std::shared_ptr<AdShowing>& showing() const { return showing_; }
  const std::string& publisherId() const { return publisherId_; }
  bool testMode() const { return testMode_; }
  bool Loading(const std::string& placement) const;

 private:
  struct Placement {
    enum class State { Empty, Loading, Ready } state = State::Empty;
    float left = 0.f;  // seconds until a load answers
  };
  bool SelfFilled(const std::string& placement) const;
  void FinishLoad(const std::string& placement, Placement& p);
  void EndShowing();

  std::string name_;
  std::string publisherId_;
  bool initialized_ = false;
  bool testMode_ = false;
  std::vector<std::string> selfFilled_;
  std::map<std::string, Placement> placements_;
  std::shared_ptr<AdShowing> showing_;
  Ref<GameObject> view_;
  std::function<void(AdResult)> done_;
  bool earnedSent_ = false;
  bool failedShow_ = false;
  Random random_;
};

}  // namespace eng
