#pragma once
// The primary advertising network's wrapper: one rewarded video kept loading
// in the background, shown when asked for, and loaded again after every close.
// Its outcome goes to Ads_Manager: watched when the network said the reward
// was earned during this showing, not watched otherwise.
#include <string>

#include "platform/ads/AdNetwork.hpp"
#include "platform/scene/World.hpp"

class Admob_My : public eng::Component {
 public:
  // The publisher's identifiers with the network.
  std::string appId = "digduel-primary-app";
  std::string rewardedUnitId = "digduel-primary-rewarded";

  // The network reported that the viewer earned the reward in this showing.
  bool rewarWatchComplentBool = false;
  // The first load has not been asked for yet.
  bool origenReward = true;
  // A load is pending.
  bool reloadRewardAds = false;

  void Start() override;  // IntAdsAdmob, once, when first active

  void IntAdsAdmob();
  void CreateAndLoadRewardedAd();
  // Shows the loaded video (true); otherwise asks for a new one (false).
  bool Ads_ReWardWatch();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleUserEarnedReward();
  void HandleRewardedAdClosed();
  void RewarfGameFunReal(bool AdsIsWatchBool);

 private:
  eng::AdNetwork* Network() const;
  void Subscribe(eng::AdNetwork& n);
  const eng::AdNetwork* subscribed_ = nullptr;
};
