/*
 * Keeps one rewarded video loaded and turns the network's signals into a single outcome for
 * Ads_Manager. Start initialises the network and asks for the first load; the signals drive the
 * rest. Loaded or failed clears the pending flag, earned sets rewarWatchComplentBool, and closed
 * asks for the next load and then passes that flag on.
 */
#include "progress/Admob_My.hpp"

#include "platform/ads/Ads.hpp"
#include "platform/scene/Debug.hpp"
#include "progress/Ads_Manager.hpp"

eng::AdNetwork* Admob_My::Network() const {
  auto* ads = world().findSystem<eng::Ads>();
  return ads ? ads->network(eng::Ads::Slot::Primary) : nullptr;
}

void Admob_My::Start() { IntAdsAdmob(); }

void Admob_My::IntAdsAdmob() {
  if (eng::AdNetwork* n = Network()) n->Initialize(appId);
  // Runs before origenReward is cleared, so the first load leaves reloadRewardAds false and a
  // failed show can ask again while it is still running.
  CreateAndLoadRewardedAd();
  origenReward = false;
}

void Admob_My::Subscribe(eng::AdNetwork& n) {
  // Connecting twice to the same network would run each handler twice per signal.
  if (subscribed_ == &n) return;
  subscribed_ = &n;
  n.loaded.Connect(this, [this](const std::string& unit) {
    if (unit == rewardedUnitId) HandleRewardedAdLoaded();
  });
  n.loadFailed.Connect(this, [this](const std::string& unit, const std::string& message) {
    if (unit == rewardedUnitId) HandleRewardedAdFailedToLoad(message);
  });
  n.rewardEarned.Connect(this, [this](const std::string& unit) {
    if (unit == rewardedUnitId) HandleUserEarnedReward();
  });
  n.closed.Connect(this, [this](const std::string& unit, eng::AdResult) {
    if (unit == rewardedUnitId) HandleRewardedAdClosed();
  });
}

void Admob_My::CreateAndLoadRewardedAd() {
  if (reloadRewardAds) return;  // a load is pending
  if (!origenReward) reloadRewardAds = true;
  eng::AdNetwork* n = Network();
  if (!n) return;
  // Connected before Load so that an answer given during the call is heard.
  Subscribe(*n);
  n->Load(rewardedUnitId);
}

bool Admob_My::Ads_ReWardWatch() {
  eng::AdNetwork* n = Network();
  // A ready video can still fail to show; that too ends in a load request and false.
  if (n && n->IsReady(rewardedUnitId) && n->Show(rewardedUnitId)) return true;
  CreateAndLoadRewardedAd();
  return false;
}

void Admob_My::HandleRewardedAdLoaded() {
  reloadRewardAds = false;
  eng::Debug::Log("HandleRewardedAdLoaded event received");
}

void Admob_My::HandleRewardedAdFailedToLoad(const std::string& message) {
  reloadRewardAds = false;
  eng::Debug::Log("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void Admob_My::HandleUserEarnedReward() { rewarWatchComplentBool = true; }

void Admob_My::HandleRewardedAdClosed() {
  CreateAndLoadRewardedAd();
  RewarfGameFunReal(rewarWatchComplentBool);
  eng::Debug::Log("HandleRewardedAdClosed event received");
}

void Admob_My::RewarfGameFunReal(bool AdsIsWatchBool) {
  Ads_Manager* m = Ads_Manager::adsManageInstance.get();
  if (AdsIsWatchBool) {
    // Cleared before the reward is paid, so the next showing starts as not watched.
    rewarWatchComplentBool = false;
    if (m) m->AdsRewardFunc();
  } else if (m) {
    m->AdsRewardFuncFalse();
  }
}
