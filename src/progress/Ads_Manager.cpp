/*
 * Starts rewarded videos and passes each outcome to whoever asked for one. AdsShowReward stores
 * the kind before a video starts, and AdsRewardFunc or AdsRewardFuncFalse later reads it back to
 * choose the receiver. Requests arrive by direct call or through the hub's rewardAsked signal.
 * Receivers are looked up when the outcome arrives, so one that is gone by then is skipped.
 */
#include "progress/Ads_Manager.hpp"

#include "core/MainParameter.hpp"
#include "platform/ads/Ads.hpp"
#include "player/PlayerMove.hpp"
#include "progress/Admob_My.hpp"
#include "progress/VideoAdsHelper.hpp"
#include "progress/WheelPlayManage.hpp"

void Ads_Manager::Awake() {
  // A second manager leaves before it listens to the hub; otherwise one request would reach two
  // managers.
  if (adsManageInstance && adsManageInstance.get() != this) {
    world().Destroy(&gameObject());
    return;
  }
  adsManageInstance = this;
  ListenToHub();
}

// The character asks for its revival video through the hub; a hub made after
// this manager (it lives across scenes) is heard from the next frame on.
void Ads_Manager::ListenToHub() {
  MainParameter* hub = MainParameter::parameterInstance.get();
  // Connects once per hub. Without the comparison, Update would add another handler every frame.
  if (!hub || hub == hub_.get()) return;
  hub_ = hub;
  // The flag is tested first, so no second video starts when another listener has already shown
  // one.
  hub->rewardAsked.Connect(this, [this](int kind, bool& shown) { shown = shown || AdsShowReward(kind); });
}

void Ads_Manager::Update() {
  if (adsManageInstance.get() == this) ListenToHub();
}

bool Ads_Manager::AdsShowReward(int rewardType) {
  typeAdsReward = rewardType;
  if (admob_My && admob_My->Ads_ReWardWatch()) return true;
  return videoheperMy && videoheperMy->ShowRewardedAd();
}

void Ads_Manager::AdsRewardFunc() {
  switch (typeAdsReward) {
    case 0:
      if (auto* p = PlayerMove::playMoveInstance.get()) p->PlayerRes();
      break;
    case 1:
      if (auto* w = WheelPlayManage::wheelManageInstance.get()) w->VidoeCoinBtnFunc();
      break;
    case 2:
      if (auto* w = WheelPlayManage::wheelManageInstance.get()) w->VideoAddCoin();
      break;
    default: break;
  }
}

void Ads_Manager::AdsRewardFuncFalse() {
  switch (typeAdsReward) {
    case 0:
      if (auto* p = PlayerMove::playMoveInstance.get()) p->VideoClosedEarly();
      break;
    case 1:
      if (auto* w = WheelPlayManage::wheelManageInstance.get()) w->PlaywheelGray();
      break;
    case 2:
      if (auto* w = WheelPlayManage::wheelManageInstance.get()) w->LockbtnSurewheelGray();
      break;
    default: break;
  }
}

bool Ads_Manager::AdsShowInterstitial() { return false; }

void Ads_Manager::TestButton() { AdsShowReward(0); }

bool Ads_Manager::AdOnScreen() const {
  auto* ads = world().findSystem<eng::Ads>();
  return ads && ads->IsShowing();
}
