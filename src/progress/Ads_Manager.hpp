#pragma once
// The one entry point for rewarded videos. A caller names the reward kind and
// asks for a video; the primary network is tried first and the secondary
// second, and when the video ends its outcome, watched to the end or not, goes
// to the handler of that kind:
//
//   kind  asked by                     watched                 not watched
//   0     the revival button           the character revives   the level is lost
//   1     the wheel's second spin      every sector unlocked   the button greys
//   2     the wheel's locked reward    the reward is paid      the button greys
//
// Any other kind goes nowhere. The game shows no other adverts.
#include "platform/scene/World.hpp"

class Admob_My;
class MainParameter;
class VideoAdsHelper;

class Ads_Manager : public eng::Component {
 public:
  static inline eng::Ref<Ads_Manager> adsManageInstance;
  // -100: no reward asked for yet.
  int typeAdsReward = -100;
  eng::Ref<Admob_My> admob_My;
  eng::Ref<VideoAdsHelper> videoheperMy;

  void Awake() override;
  void Update() override;

  // True when a video is on screen: exactly one of AdsRewardFunc and
  // AdsRewardFuncFalse follows. False when none could be shown; nothing follows.
  bool AdsShowReward(int rewardType);
  void AdsRewardFunc();
  void AdsRewardFuncFalse();
  // The game has no interstitial adverts: always false.
  bool AdsShowInterstitial();
  void TestButton();

  // A video of either network is on screen now.
  bool AdOnScreen() const;

 private:
  void ListenToHub();
  eng::Ref<MainParameter> hub_;
};
