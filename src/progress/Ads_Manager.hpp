#pragma once
// The one entry point for rewarded video adverts. Until the advert networks
// are wired in, no video is ever available: callers grant the reward with a
// notice instead.
#include "platform/scene/World.hpp"

class Ads_Manager : public eng::Component {
 public:
  static inline eng::Ref<Ads_Manager> adsManageInstance;
  // -100: no reward asked for yet.
  int typeAdsReward = -100;

  void Awake() override;
  // True when a video is on screen (its outcome follows later); false when
  // none could be shown, and nothing follows.
  bool AdsShowReward(int rewardType);
};
