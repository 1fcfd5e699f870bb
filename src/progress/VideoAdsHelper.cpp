/*
 * Reaches the ad network in the Secondary slot and passes the outcome of a rewarded video on to
 * Ads_Manager. The network is looked up again on each call, so without an ads system or without
 * that network nothing is initialised or shown. A showing starts once its placement is ready, and
 * its result arrives later through a callback that first checks that this component is still
 * there.
 */
#include "progress/VideoAdsHelper.hpp"

#include "platform/ads/Ads.hpp"
#include "platform/scene/Debug.hpp"
#include "progress/Ads_Manager.hpp"

eng::AdNetwork* VideoAdsHelper::Network() const {
  auto* ads = world().findSystem<eng::Ads>();
  return ads ? ads->network(eng::Ads::Slot::Secondary) : nullptr;
}

void VideoAdsHelper::Awake() { InitVideoAd(); }

void VideoAdsHelper::InitVideoAd() {
  eng::AdNetwork* n = Network();
  // The IsInitialized check keeps a second component, or a later call, from setting the network up
  // twice.
  if (n && !n->IsInitialized()) n->Initialize(gameId, false, {kRewardedPlacement, kVideoPlacement});
}

bool VideoAdsHelper::ShowRewardedAd() {
  eng::AdNetwork* n = Network();
  // False means that no showing has begun and no result will follow, so the caller can turn to
  // something else.
  if (!n || !n->IsReady(kRewardedPlacement)) return false;
  eng::Ref<VideoAdsHelper> self(this);
  return n->Show(kRewardedPlacement, [self](eng::AdResult r) {
    if (self) self->HandleShowRewardedResult(r);
  });
}

void VideoAdsHelper::HandleShowRewardedResult(eng::AdResult result) {
  // Without an Ads_Manager the result is still logged, but nobody is paid or refused.
  Ads_Manager* m = Ads_Manager::adsManageInstance.get();
  switch (result) {
    case eng::AdResult::Finished:
      eng::Debug::Log("The Rewardedad was successfully shown.");
      if (m) m->AdsRewardFunc();
      break;
    case eng::AdResult::Skipped:
      eng::Debug::Log("The ad was skipped before reaching the end.");
      if (m) m->AdsRewardFuncFalse();
      break;
    case eng::AdResult::Failed:
      eng::Debug::LogError("The ad failed to be shown.");
      if (m) m->AdsRewardFuncFalse();
      break;
  }
}

void VideoAdsHelper::ShowVideoAd() {
  eng::AdNetwork* n = Network();
  if (!n || !n->IsReady(kVideoPlacement)) return;
  eng::Ref<VideoAdsHelper> self(this);
  n->Show(kVideoPlacement, [self](eng::AdResult r) {
    if (self) self->HandleShowAdResult(r);
  });
}

void VideoAdsHelper::HandleShowAdResult(eng::AdResult result) {
  switch (result) {
    case eng::AdResult::Failed: eng::Debug::LogError("The ad failed to be shown."); break;
    case eng::AdResult::Skipped: eng::Debug::Log("The ad was skipped before reaching the end."); break;
    case eng::AdResult::Finished: eng::Debug::Log("The ad was successfully shown."); break;
  }
}
