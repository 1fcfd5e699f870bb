// Rewarded videos from the caller's press to the handler of its kind: which
// network shows the video, how its end is handed out, and the primary
// wrapper's loading flags.
#include <gtest/gtest.h>

#include "RewardFixture.hpp"

using progresstest::RewardFixture;
using progresstest::Viewer;

namespace {

// What each reward kind's handlers do, seen from outside.
struct Effects {
  // The default comparison covers all six flags. A case names only the flags it expects and the
  // rest stay false, so a handler that does something extra fails the case just as a missing
  // effect does.
  bool revived = false, dying = false, spun = false, spinGrey = false, paid = false, collectGrey = false;
  bool operator==(const Effects&) const = default;
};
// Reads the state at the moment of the call and changes nothing, so it can be called both before
// and after a video.
Effects Seen(RewardFixture& f) {
  Effects e;
  e.revived = f.mask->activeSelf();  // the revival shows the start mask again
  e.dying = f.Dying();
  // Needs the wheel to be turning still, so this has to be read soon after the video ends and not
  // once the wheel has stopped.
  e.spun = f.wheel->videoCoinOpen && f.wheel->spinning();
  e.spinGrey = f.Grey(f.wheel->doubleWheelBtnSprite.get());
  // Tells only that something was paid; the amount is checked apart from this.
  e.paid = f.wheel->coinsPaid() > 0;
  e.collectGrey = f.Grey(f.wheel->lockBtnsureSprite.get());
  return e;
}

struct KindCase {
  const char* what;
  int kind;
  // When both are true the cases expect the primary to show the video; the secondary gets its turn
  // only when the primary has none.
  bool primary, secondary;  // which network has videos
  Viewer viewer;
  const char* network;  // the one that shows it
  Effects effects;
};

// Each case asks for a video, checks that nothing has happened yet, plays the video out and
// compares all the effects at once.
TEST(Rewards, EachKindGetsExactlyOneOutcomeFromTheNetworkThatShowedIt) {
  const KindCase cases[] = {
      {"revival watched, primary", 0, true, true, Viewer::WatchesToEnd, "primary", {.revived = true}},
      {"revival closed early, primary: dead for good", 0, true, true, Viewer::ClosesHalfWay, "primary", {.dying = true}},
      {"revival watched, secondary", 0, false, true, Viewer::WatchesToEnd, "secondary", {.revived = true}},
      {"second spin watched: its button is used", 1, true, false, Viewer::WatchesToEnd, "primary",
       {.spun = true, .spinGrey = true}},
      {"second spin skipped on the secondary greys its button", 1, false, true, Viewer::ClosesHalfWay, "secondary",
       {.spinGrey = true}},
      {"locked reward watched", 2, true, true, Viewer::WatchesToEnd, "primary", {.paid = true}},
      {"locked reward closed early greys its button", 2, false, true, Viewer::ClosesHalfWay, "secondary",
       {.collectGrey = true}},
      {"a kind nobody handles", 7, true, true, Viewer::WatchesToEnd, "primary", {}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new fixture for each case, so no grey button, payment or shown video is carried over from
    // the case before.
    RewardFixture f(c.primary, c.secondary);
    f.Loaded();
    f.Viewers(c.viewer);
    // Kind 0 needs a dead player to revive and kind 2 a wheel stopped on a locked reward; the
    // other kinds need no preparation.
    if (c.kind == 0) f.player->CharactorDie();
    if (c.kind == 2) f.SpinTo(45);  // a locked 2x
    ASSERT_TRUE(f.manager->AdsShowReward(c.kind));
    EXPECT_EQ(f.manager->typeAdsReward, c.kind);
    ASSERT_EQ(f.shown, std::vector<std::string>{c.network});
    // This also shows that the preparation above, the death included, sets none of the flags, so
    // whatever is seen later comes from the video.
    EXPECT_EQ(Seen(f), Effects{}) << "nothing before the video ends";
    f.PlayOut();
    EXPECT_EQ(Seen(f), c.effects);
    // The flag alone would pass for a double payment, so the sum is compared too: 350 coins for
    // each step of the multiplier, as 3 * 350 = 1050 for a 3x.
    if (c.effects.paid) EXPECT_EQ(f.wheel->coinsPaid(), f.wheel->getCoinLevel * 350) << "paid once";
    // Time for a late second video to start, which would show up in the list.
    f.Seconds(4.0);
    EXPECT_EQ(f.shown.size(), 1u) << "one video, one outcome";
  }
}

TEST(Rewards, NoVideoOnEitherNetworkAnswersFalseAndHandsOutNothing) {
  RewardFixture f(false, false);
  f.Loaded();
  // One fixture serves all three kinds, so something left behind by one refused request would be
  // seen in the next round.
  for (int kind : {0, 1, 2}) {
    SCOPED_TRACE(kind);
    EXPECT_FALSE(f.manager->AdsShowReward(kind));
    // Waits longer than a whole video, because an outcome handed out by mistake would come only at
    // a video's end.
    f.Seconds(RewardFixture::kVideo + 1.0);
    EXPECT_TRUE(f.shown.empty());
    EXPECT_EQ(Seen(f), Effects{});
  }
}

TEST(Rewards, ARewardEarnedInOneShowingIsNotCarriedIntoTheNext) {
  RewardFixture f;
  f.Loaded();
  f.SpinTo(135);  // a locked 3x
  f.Viewers(Viewer::WatchesToEnd);
  ASSERT_TRUE(f.manager->AdsShowReward(2));
  f.PlayOut();
  ASSERT_EQ(f.wheel->coinsPaid(), 1050);
  // The earned flag has to be down again after the payment; left up, it would turn the next
  // showing, closed early, into a watched one.
  EXPECT_FALSE(f.admob->rewarWatchComplentBool);
  f.Loaded();  // the primary loaded its next video after the close
  f.Viewers(Viewer::ClosesHalfWay);
  ASSERT_TRUE(f.manager->AdsShowReward(2));
  EXPECT_EQ(f.shown, (std::vector<std::string>{"primary", "primary"}));
  f.PlayOut();
  EXPECT_TRUE(f.Grey(f.wheel->lockBtnsureSprite.get())) << "the second showing was not watched";
  // The total is still that of the first showing, 1050; a second payment of the 3x would have made
  // it 2100.
  EXPECT_EQ(f.wheel->coinsPaid(), 1050) << "and paid nothing more";
}

TEST(Rewards, ThePrimaryLoadsAtStartAndAgainAfterEveryCloseAndLogsEachStep) {
  RewardFixture f(true, false);
  EXPECT_FALSE(f.admob->origenReward);
  EXPECT_FALSE(f.admob->reloadRewardAds) << "the first load is not marked pending";
  EXPECT_TRUE(f.primary->Loading(f.admob->rewardedUnitId));
  // Empties the log, so that each comparison below sees just the lines of its own step.
  f.Log();
  f.Loaded();
  EXPECT_EQ(f.Log(), std::vector<std::string>{"HandleRewardedAdLoaded event received"});
  f.Viewers(Viewer::WatchesToEnd);
  ASSERT_TRUE(f.manager->AdsShowReward(0));
  f.PlayOut();
  EXPECT_EQ(f.Log(), std::vector<std::string>{"HandleRewardedAdClosed event received"});
  // Unlike the first load, the reload is marked pending, and the mark stays until the load has
  // ended, here with success.
  EXPECT_TRUE(f.admob->reloadRewardAds) << "the reload after the close is pending";
  EXPECT_TRUE(f.primary->Loading(f.admob->rewardedUnitId));
  f.Loaded();
  EXPECT_FALSE(f.admob->reloadRewardAds);
  EXPECT_TRUE(f.primary->IsReady(f.admob->rewardedUnitId));
}

TEST(Rewards, AFailedLoadClearsThePendingFlagSoTheNextRequestLoads) {
  RewardFixture f(false, false);
  // The first load ends here, and without a video, since neither network has one.
  f.Loaded();
  f.Log();
  EXPECT_FALSE(f.manager->AdsShowReward(1));  // not loaded: asks for a new one
  EXPECT_TRUE(f.admob->reloadRewardAds);
  EXPECT_TRUE(f.primary->Loading(f.admob->rewardedUnitId));
  f.Loaded();
  EXPECT_EQ(f.Log(), std::vector<std::string>{"HandleRewardedAdFailedToLoad event received with message: no fill"});
  EXPECT_FALSE(f.admob->reloadRewardAds);
  // A video exists from now on, but none is loaded yet: the next request still answers false and
  // only starts the load. The request after that load is the one that succeeds.
  f.primary->settings.available = true;
  EXPECT_FALSE(f.manager->AdsShowReward(1));
  EXPECT_TRUE(f.primary->Loading(f.admob->rewardedUnitId)) << "a new load, not refused as pending";
  f.Loaded();
  f.Viewers(Viewer::WatchesToEnd);
  EXPECT_TRUE(f.manager->AdsShowReward(1));
}

TEST(Rewards, APendingLoadIsNotAskedForAgain) {
  RewardFixture f(true, false);
  // Set after the first load has begun, so that one still takes its 0.5 s and only the reload
  // takes 5 s.
  f.primary->settings.loadSeconds = 5.f;
  f.Loaded();  // the first load (0.5 s) is in
  f.Viewers(Viewer::WatchesToEnd);
  ASSERT_TRUE(f.manager->AdsShowReward(0));
  f.PlayOut();  // the reload after the close takes 5 s
  f.Seconds(2.0);
  // Asked 2 s into the reload: refused, and the running load must go on undisturbed.
  EXPECT_FALSE(f.manager->AdsShowReward(0));
  // 2.0 + 3.1 = 5.1 s, just past the 5 s load. Had the request started it over, it would be ready
  // only at 7 s.
  f.Seconds(3.1);
  EXPECT_TRUE(f.primary->IsReady(f.admob->rewardedUnitId)) << "the reload was not started over by the request";
}

TEST(Rewards, TheSecondaryLogsHowItsVideoEnded) {
  const std::pair<Viewer, const char*> cases[] = {
      {Viewer::WatchesToEnd, "The Rewardedad was successfully shown."},
      {Viewer::ClosesHalfWay, "The ad was skipped before reaching the end."},
  };
  for (auto& [viewer, line] : cases) {
    RewardFixture f(false, true);
    f.Loaded();
    f.Log();
    f.Viewers(viewer);
    ASSERT_TRUE(f.manager->AdsShowReward(1));
    f.PlayOut();
    auto log = f.Log();
    // Searches the log and does not compare it whole, as other lines may stand beside this one.
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
  }
}

TEST(Rewards, ASecondaryVideoThatCannotBeShownCountsAsNotWatched) {
  RewardFixture f(false, true);
  f.Loaded();
  // The video is loaded but nothing can display it, so the request is still accepted and the
  // outcome comes as for a video closed early: a grey button and no coins.
  f.world.system<eng::Ads>().SetPresenter(nullptr);
  ASSERT_TRUE(f.manager->AdsShowReward(2));
  f.PlayOut();
  EXPECT_TRUE(f.Grey(f.wheel->lockBtnsureSprite.get()));
  EXPECT_EQ(f.wheel->coinsPaid(), 0);
}

TEST(Rewards, TheGameShowsNoInterstitial) {
  RewardFixture f;
  f.Loaded();
  EXPECT_FALSE(f.manager->AdsShowInterstitial());
  // One frame more, so that an interstitial put off to the next frame would be seen as well.
  f.Step();
  EXPECT_TRUE(f.shown.empty());
}

// ---- the revival ----

TEST(Revival, TheRevivalButtonGoesThroughTheVideo) {
  struct Case {
    const char* what;
    bool videos;
    Viewer viewer;
    bool revived, notice;
    const char* scene;
  };
  const Case cases[] = {
      {"watched: revived", true, Viewer::WatchesToEnd, true, false, ""},
      {"closed early: lost", true, Viewer::ClosesHalfWay, false, false, "LoseDragon"},
      {"no video: revived with the notice", false, Viewer::Person, true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both networks have videos or neither has, so the third case cannot fall back on the
    // secondary.
    RewardFixture f(c.videos, c.videos);
    f.Loaded();
    f.Viewers(c.viewer);
    f.player->CharactorDie();
    ASSERT_TRUE(f.replay->activeSelf());
    f.player->VideoRePlay();
    f.PlayOut();
    EXPECT_EQ(f.mask->activeSelf(), c.revived);
    EXPECT_EQ(f.notice->activeSelf(), c.notice);
    EXPECT_EQ(f.replay->activeSelf(), !c.revived) << "the revival closes the window";
    if (!c.revived) {
      // With a video ready again, an unchanged count below can only mean that the press was turned
      // down, not that there was nothing to show.
      f.Loaded();               // the primary's next video is in
      f.player->VideoRePlay();  // a press on the window again
      EXPECT_EQ(f.shown.size(), 1u) << "the lost level takes no second video";
    }
    // A video closed early leaves its notice up for a few seconds first.
    f.Seconds(float(PlayerMove::kVideoShortSeconds) + 0.2f);
    EXPECT_EQ(f.world.sceneName(), c.scene);
  }
}

}  // namespace
