#pragma once
// The secondary advertising network's wrapper. The network keeps its own
// placements ready; the game only asks whether "rewardedVideo" is, and hands
// the result of a showing to Ads_Manager: finished is watched, skipped and
// failed are not.
#include <string>

#include "platform/ads/AdNetwork.hpp"
#include "platform/scene/World.hpp"

class VideoAdsHelper : public eng::Component {
 public:
  // The publisher's game identifier with the network.
  std::string gameId = "digduel-secondary-game";

  void Awake() override;  // InitVideoAd

  void InitVideoAd();
  bool ShowRewardedAd();
  void HandleShowRewardedResult(eng::AdResult result);
  // A plain (not rewarded) video; nothing in the game shows one.
  void ShowVideoAd();
  void HandleShowAdResult(eng::AdResult result);

  static constexpr const char* kRewardedPlacement = "rewardedVideo";
  static constexpr const char* kVideoPlacement = "video";

 private:
  eng::AdNetwork* Network() const;
};
