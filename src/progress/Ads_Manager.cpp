#include "progress/Ads_Manager.hpp"

#include "core/MainParameter.hpp"

void Ads_Manager::Awake() {
  if (adsManageInstance && adsManageInstance.get() != this) {
    world().Destroy(&gameObject());
    return;
  }
  adsManageInstance = this;
  // The character asks for its revival video through the hub.
  if (auto* hub = MainParameter::parameterInstance.get())
    hub->rewardAsked.Connect(this, [this](int kind, bool& shown) { shown = shown || AdsShowReward(kind); });
}

bool Ads_Manager::AdsShowReward(int rewardType) {
  typeAdsReward = rewardType;
  return false;  // no advert network in this build: no video available
}
