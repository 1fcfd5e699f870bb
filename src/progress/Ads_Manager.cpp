#include "progress/Ads_Manager.hpp"

void Ads_Manager::Awake() {
  if (adsManageInstance && adsManageInstance.get() != this) {
    world().Destroy(&gameObject());
    return;
  }
  adsManageInstance = this;
}

bool Ads_Manager::AdsShowReward(int rewardType) {
  typeAdsReward = rewardType;
  return false;  // no advert network in this build: no video available
}
