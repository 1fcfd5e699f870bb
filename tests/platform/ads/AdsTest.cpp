// The rewarded-video layer: a built-in network's loads, showings and their
// ends, every event delivered at the start of a frame on the main thread, and
// the settings file.
#include <gtest/gtest.h>

#include <thread>

#include "platform/ads/AdSettings.hpp"
#include "platform/ads/Ads.hpp"
#include "platform/ads/SimulatedAdNetwork.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

using namespace eng;

namespace {

// What a network told its listener, in order.
struct Heard : Component {
  // One list for all four signals keeps their order, so a test can compare a whole sequence at
  // once.
  std::vector<std::string> events;
  // The entries don't say which network sent them. A test that listens to several in turn clears
  // the list between rounds.
  void Listen(AdNetwork& n) {
    n.loaded.Connect(this, [this](const std::string& p) { events.push_back("loaded " + p); });
    n.loadFailed.Connect(this, [this](const std::string& p, const std::string& m) {
      events.push_back("failed " + p + ": " + m);
    });
    n.rewardEarned.Connect(this, [this](const std::string& p) { events.push_back("earned " + p); });
    n.closed.Connect(this, [this](const std::string& p, AdResult r) {
      events.push_back("closed " + p + " " + AdResultName(r));
    });
  }
};

// The world comes first because ads and heard are initialised from it, and members are initialised
// in the order they are declared. The tests work on the one world: they put networks into its
// slots, step it, and read the listener's list and what the presenter recorded.
struct AdsFixture : ::testing::Test {
  World world{7};
  Ads& ads = world.system<Ads>();
  Heard* heard = world.CreateObject("Listener")->AddComponent<Heard>();
  int presented = 0;
  std::shared_ptr<AdShowing> lastShowing;
  Ref<GameObject> lastView;

  void SetUp() override { Debug::SetEcho(false); }

  // Puts a new network in the primary slot, in place of the one from an earlier round, and
  // connects the listener before Initialize so that no event is missed. Passing false for
  // withPresenter sets none but does not remove one already set; a test that wants none has to
  // clear it itself.
  SimulatedAdNetwork& Network(SimulatedAdNetwork::Settings s, bool withPresenter = true) {
    // The cast holds because the object is made right here. Ads takes ownership, so n and the
    // returned reference are only borrowed and must not be used once the slot is refilled or
    // emptied.
    auto* n = static_cast<SimulatedAdNetwork*>(
        ads.Install(Ads::Slot::Primary, std::make_unique<SimulatedAdNetwork>("primary", s, 3)));
    heard->Listen(*n);
    if (withPresenter)
      ads.SetPresenter([this](World& w, const std::shared_ptr<AdShowing>& s) {
        ++presented;
        // The shared pointer lets a test close the video as the viewer would. The view is kept as
        // a Ref, which can still be tested after its object is gone.
        lastShowing = s;
        GameObject* v = w.CreateObject("Video");
        lastView = v;
        return v;
      });
    n->Initialize("publisher");
    return *n;
  }
  // Settings not named here keep their defaults, so availability and fail rate have to be set by
  // the test that needs them.
  static SimulatedAdNetwork::Settings Quick(float load = 0.5f, float video = 2.f) {
    SimulatedAdNetwork::Settings s;
    s.loadSeconds = load;
    s.videoSeconds = video;
    return s;
  }
  // Even a load time of 0 needs a step, because the answer is delivered at the start of a frame.
  // The list is cleared at the end, so a test sees only what follows the load.
  SimulatedAdNetwork& Loaded(float video = 2.f) {
    SimulatedAdNetwork& n = Network(Quick(0.f, video));
    n.Load("unit");
    world.Step();
    // This can't be an assert: the gtest ASSERT macros return without a value, and this function
    // returns a reference.
    EXPECT_TRUE(n.IsReady("unit"));
    heard->events.clear();
    return n;
  }
};

struct LoadCase {
  const char* what;
  bool available;
  float failRate;
  const char* event;
};

// The load takes 0.5 s and is looked at after 0.45 s and 0.55 s. Failures wait just as long as a
// fill, so a caller can't take silence for success or for failure.
TEST_F(AdsFixture, ALoadAnswersOnceItsTimeHasPassedAndNeverInsideTheCall) {
  const LoadCase cases[] = {
      {"a network with videos fills", true, 0.f, "loaded unit"},
      {"a network that always fails", true, 1.f, "failed unit: network error"},
      {"a network without videos", false, 0.f, "failed unit: no fill"},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The network is new in each round but the listener is shared, so the last round's event has
    // to go first.
    heard->events.clear();
    SimulatedAdNetwork::Settings s = Quick(0.5f);
    s.available = c.available;
    s.failRate = c.failRate;
    SimulatedAdNetwork& n = Network(s);
    n.Load("unit");
    EXPECT_TRUE(heard->events.empty());
    EXPECT_FALSE(n.IsReady("unit"));
    world.StepSeconds(0.45);
    EXPECT_TRUE(heard->events.empty()) << "still loading";
    world.StepSeconds(0.1);
    EXPECT_EQ(heard->events, std::vector<std::string>{c.event});
    // The expected event also gives the expected readiness: "loaded unit" means ready, both
    // "failed" texts mean not ready.
    EXPECT_EQ(n.IsReady("unit"), std::string(c.event).starts_with("loaded"));
  }
}

// At a rate of 0.25, 400 loads should bring about 100 failures. The tolerance of 0.06 is 24 loads,
// against a standard deviation of about 8.7.
TEST_F(AdsFixture, AFailRateFailsAboutThatShareOfLoads) {
  SimulatedAdNetwork::Settings s = Quick(0.f);
  s.failRate = 0.25f;
  SimulatedAdNetwork& n = Network(s);
  int failed = 0;
  for (int i = 0; i < 400; ++i) {
    n.Load("unit");
    world.Step();
    // Readiness is read after every load, so a failure that follows a fill must leave the unit not
    // ready, or it would go uncounted.
    failed += !n.IsReady("unit");
  }
  EXPECT_NEAR(failed / 400.0, 0.25, 0.06);
}

// The reward comes when the 2 s have played, but the showing goes on until Close. After that the
// callback given to Show runs before the closed event, so a caller has its result by the time
// listeners hear that the video is gone.
TEST_F(AdsFixture, AVideoWatchedToTheEndEarnsItsRewardThenClosesFinished) {
  SimulatedAdNetwork& n = Loaded(2.f);
  std::vector<std::string> doneSeen;
  ASSERT_TRUE(n.Show("unit", [&](AdResult r) {
    // The copy is taken before the callback adds its own entry. Holding just "earned unit", it
    // shows that the reward was already out and the closed event was not.
    doneSeen = heard->events;  // done comes before closed
    heard->events.push_back(std::string("done ") + AdResultName(r));
  }));
  EXPECT_EQ(presented, 1);
  EXPECT_FALSE(n.IsReady("unit")) << "a shown video is used up";
  EXPECT_FALSE(n.Show("unit")) << "one video at a time";
  EXPECT_TRUE(ads.IsShowing());
  world.StepSeconds(1.0);
  EXPECT_NEAR(lastShowing->elapsed(), 1.f, 0.05f);
  EXPECT_TRUE(heard->events.empty());
  // 1.0 + 1.1 = 2.1 s, just past the end of the 2 s video.
  world.StepSeconds(1.1);
  EXPECT_EQ(heard->events, std::vector<std::string>{"earned unit"});
  world.StepSeconds(3.0);
  EXPECT_EQ(heard->events.size(), 1u) << "the video waits for the viewer's close";
  lastShowing->Close();
  // The end is looked for after frames have run, since events arrive at the start of a frame and
  // not inside Close.
  world.StepFrames(2);
  EXPECT_EQ(heard->events, (std::vector<std::string>{"earned unit", "done finished", "closed unit finished"}));
  EXPECT_EQ(doneSeen, std::vector<std::string>{"earned unit"});
  EXPECT_FALSE(lastView) << "the video's objects go with it";
  EXPECT_FALSE(ads.IsShowing());
}

// The video lasts 4 s, so half way is 2 s. The Person viewer leaves closing to the loop below,
// while the other two viewers close by themselves. Each row gives the full list of events, so a
// skipped video that still earned its reward would fail.
TEST_F(AdsFixture, HowTheVideoEnds) {
  struct Case {
    const char* what;
    SimulatedAdNetwork::Viewer viewer;
    bool closeAtOneSecond;
    bool presenter;
    std::vector<std::string> events;
    float endsAt;  // seconds after the show
  };
  using V = SimulatedAdNetwork::Viewer;
  const Case cases[] = {
      {"closed before the end", V::Person, true, true, {"closed unit skipped"}, 1.f},
      {"a viewer who watches to the end", V::WatchesToEnd, false, true, {"earned unit", "closed unit finished"}, 4.f},
      {"a viewer who closes half way", V::ClosesHalfWay, false, true, {"closed unit skipped"}, 2.f},
      {"nothing to draw it with", V::Person, false, false, {"closed unit failed"}, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Network doesn't take a presenter away, so without this line the last round would draw with
    // the one from the round before.
    ads.SetPresenter(nullptr);
    SimulatedAdNetwork& n = Network(Quick(0.f, 4.f), c.presenter);
    n.viewer = c.viewer;
    n.Load("unit");
    world.Step();
    heard->events.clear();
    // This holds without a presenter too: the showing is accepted, and the failure arrives
    // afterwards as a closed event.
    ASSERT_TRUE(n.Show("unit"));
    const double start = world.clock.unscaledTime;
    double ended = -1;
    // The limit of 400 frames keeps a video that never closes from hanging the test. In that case
    // ended stays at -1, which is not near any expected time.
    for (int f = 0; f < 400 && ended < 0; ++f) {
      // The 1e-6 absorbs rounding in the clock, which could otherwise put the close one frame
      // later. The null test covers the round without a presenter.
      if (c.closeAtOneSecond && lastShowing && world.clock.unscaledTime - start >= 1.0 - 1e-6) lastShowing->Close();
      world.Step();
      if (!heard->events.empty() && heard->events.back().starts_with("closed")) ended = world.clock.unscaledTime - start;
    }
    EXPECT_EQ(heard->events, c.events);
    EXPECT_NEAR(ended, c.endsAt, 0.05);
    // Lets go of this round's showing, which the round without a presenter would otherwise still
    // hold.
    lastShowing.reset();
  }
}

// Load is not called here: naming the placement in Initialize is enough. The first 0.6 s cover the
// 0.5 s load, the next 1.1 s the 1 s video, whose viewer closes it, and by then the next load is
// already under way. Another 0.6 s complete it.
TEST_F(AdsFixture, ASelfFilledPlacementLoadsByItselfAndAgainAfterEachShowing) {
  auto* n = static_cast<SimulatedAdNetwork*>(
      ads.Install(Ads::Slot::Secondary, std::make_unique<SimulatedAdNetwork>("secondary", Quick(0.5f, 1.f), 5)));
  ads.SetPresenter([](World& w, const std::shared_ptr<AdShowing>&) { return w.CreateObject("Video"); });
  n->Initialize("game", false, {"rewardedVideo"});
  EXPECT_FALSE(n->IsReady("rewardedVideo"));
  world.StepSeconds(0.6);
  ASSERT_TRUE(n->IsReady("rewardedVideo"));
  n->viewer = SimulatedAdNetwork::Viewer::WatchesToEnd;
  // Starts as Failed, so that Finished can only have come from the callback.
  AdResult result = AdResult::Failed;
  ASSERT_TRUE(n->Show("rewardedVideo", [&](AdResult r) { result = r; }));
  world.StepSeconds(1.1);
  EXPECT_EQ(result, AdResult::Finished);
  EXPECT_TRUE(n->Loading("rewardedVideo"));
  world.StepSeconds(0.6);
  EXPECT_TRUE(n->IsReady("rewardedVideo"));
}

// The thread is joined before the first check, so the event has been posted by then, and the -1
// shows that it is waiting and has not run. One step later it has run on the test's own thread, in
// that very frame.
TEST_F(AdsFixture, EventsPostedOnAnotherThreadArriveOnTheMainThreadAtTheNextFrame) {
  struct Poster : SimulatedAdNetwork {
    using SimulatedAdNetwork::SimulatedAdNetwork;
    // Makes Post callable from the test, which stands in for the thread of an ad library.
    void PostFromSdk(std::function<void()> fn) { Post(std::move(fn)); }
  };
  auto* n = static_cast<Poster*>(ads.Install(Ads::Slot::Primary, std::make_unique<Poster>("p", Quick(), 1)));
  const std::thread::id main = std::this_thread::get_id();
  std::thread::id ranOn;
  int64_t ranInFrame = -1;
  // The variables the inner lambda writes need no lock, because it runs within world.Step on this
  // thread and not on the posting one.
  std::thread sdk([&] { n->PostFromSdk([&] { ranOn = std::this_thread::get_id(), ranInFrame = world.clock.frameCount; }); });
  sdk.join();
  EXPECT_EQ(ranInFrame, -1);
  world.Step();
  EXPECT_EQ(ranOn, main);
  EXPECT_EQ(ranInFrame, world.clock.frameCount);
}

// A network can go by being replaced through Install or taken out through Remove. The first half
// checks an event still waiting, the second a video still showing.
TEST_F(AdsFixture, ANetworkTakenOutDeliversNothingMoreAndTakesItsVideoAway) {
  struct Poster : SimulatedAdNetwork {
    using SimulatedAdNetwork::SimulatedAdNetwork;
    void PostFromSdk(std::function<void()> fn) { Post(std::move(fn)); }
  };
  auto* n = static_cast<Poster*>(ads.Install(Ads::Slot::Primary, std::make_unique<Poster>("p", Quick(), 1)));
  bool ran = false;
  // The event is still waiting when Install replaces its network, and the two frames after that
  // would have delivered it.
  n->PostFromSdk([&] { ran = true; });
  ads.Install(Ads::Slot::Primary, std::make_unique<SimulatedAdNetwork>("q", Quick(), 1));
  world.StepFrames(2);
  EXPECT_FALSE(ran) << "an event of a network replaced before it arrived";

  SimulatedAdNetwork& shown = Loaded();
  ASSERT_TRUE(shown.Show("unit"));
  ASSERT_TRUE(lastView);
  ads.Remove(Ads::Slot::Primary);
  world.Step();
  EXPECT_FALSE(lastView) << "a network that goes takes its video with it";
  // Loaded emptied the list, so this shows that neither a reward nor a closed event is sent for
  // the video cut off. Code waiting for the end of a showing can't count on one here.
  EXPECT_TRUE(heard->events.empty());
}

// With a load time of 30 s the load can't be done after one frame, so the readiness comes from
// FillAll. It changes within the call, while the loaded event still waits for the next frame.
TEST_F(AdsFixture, FillAllAndDropAllChangeWhatIsReadyAtOnce) {
  SimulatedAdNetwork& n = Network(Quick(30.f));
  n.Load("unit");
  world.Step();
  n.FillAll();
  EXPECT_TRUE(n.IsReady("unit"));
  world.Step();
  EXPECT_EQ(heard->events, std::vector<std::string>{"loaded unit"});
  n.DropAll();
  EXPECT_FALSE(n.IsReady("unit"));
}

// ---- the settings file ----

TEST(AdSettingsFile, ReadsWhatItNamesAndKeepsTheRest) {
  AdSettings s;
  std::string error;
  ASSERT_TRUE(AdSettings::Parse(R"({"videoSeconds": 8, "primary": {"available": false, "failRate": 0.5},
                                    "secondary": {"loadSeconds": 0}})",
                                "AdSettings.json", s, error))
      << error;
  EXPECT_FALSE(s.primary.available);
  EXPECT_FLOAT_EQ(s.primary.failRate, 0.5f);
  // Compared with a default-built AdSettings and not with a number, so the check still holds when
  // the default changes.
  EXPECT_FLOAT_EQ(s.primary.loadSeconds, AdSettings{}.primary.loadSeconds);
  EXPECT_FLOAT_EQ(s.secondary.loadSeconds, 0.f);
  EXPECT_TRUE(s.secondary.available);
  // The video length is given once, at the top level, and reaches both networks.
  EXPECT_FLOAT_EQ(s.primary.videoSeconds, 8.f);
  EXPECT_FLOAT_EQ(s.secondary.videoSeconds, 8.f);
}

// The messages are compared whole, so a change of wording or of a limit has to be made here as
// well.
TEST(AdSettingsFile, ABadFileIsRefusedWholeWithTheKeyNamed) {
  // 50000 levels could overrun the stack of a reader that calls itself for each one, so the depth
  // has to be measured beforehand.
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  // The third case sits exactly on the depth limit: two objects and 14 arrays make 16 levels, so
  // it gets as far as the value check. Its echo is cut at 40 characters: 14 brackets, one quote
  // and 25 x.
  const std::pair<std::string, std::string> cases[] = {
      {"{\"primary\": ", "AdSettings.json: not valid JSON"},
      // Refused before it is read, and never written out whole to be shown.
      {"{\"primary\": " + deep + "}", "AdSettings.json: nested deeper than 16 levels"},
      {"{\"primary\": {\"failRate\": [[[[[[[[[[[[[[\"" + std::string(100000, 'x') + "\"]]]]]]]]]]]]]]}}",
       "AdSettings.json: primary.failRate must be a number from 0 to 1, found [[[[[[[[[[[[[[\"" + std::string(25, 'x') +
           "…"},
      // Keys and values as given are echoed escaped and cut.
      {R"({"\u001b[2J": 1})", "AdSettings.json: unknown key \\x1B[2J (known: videoSeconds, primary, secondary)"},
      {"{\"" + std::string(100, 'k') + "\": 1}",
       "AdSettings.json: unknown key " + std::string(40, 'k') + "… (known: videoSeconds, primary, secondary)"},
      {R"({"primary": {"\u202ex": 1}})",
       "AdSettings.json: unknown key primary.\\u202Ex (known: available, loadSeconds, failRate)"},
      {R"({"secondary": {"available": "\u0007\u009b"}})",
       "AdSettings.json: secondary.available must be true or false, found \"\\x07\\u009B\""},
      {"[1, 2]", "AdSettings.json: must be one JSON object, found [1,2]"},
      {R"({"tertiary": {}})", "AdSettings.json: unknown key tertiary (known: videoSeconds, primary, secondary)"},
      {R"({"primary": {"fail": 1}})", "AdSettings.json: unknown key primary.fail (known: available, loadSeconds, failRate)"},
      {R"({"primary": {"failRate": 1.5}})", "AdSettings.json: primary.failRate must be a number from 0 to 1, found 1.5"},
      {R"({"secondary": {"loadSeconds": -1}})",
       "AdSettings.json: secondary.loadSeconds must be a number from 0 to 60, found -1"},
      {R"({"secondary": {"available": "yes"}})",
       "AdSettings.json: secondary.available must be true or false, found \"yes\""},
      {R"({"videoSeconds": 0})", "AdSettings.json: videoSeconds must be a number from 1 to 120, found 0"},
      {R"({"primary": 3})",
       "AdSettings.json: primary must be an object such as {\"available\": true, \"loadSeconds\": 2, \"failRate\": 0.1}, found 3"},
  };
  for (auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    AdSettings s;
    // Both values differ from what the texts give, so they show whether a refused file was partly
    // taken over.
    s.primary.failRate = 0.3f;
    s.secondary.loadSeconds = 4.f;
    std::string error;
    EXPECT_FALSE(AdSettings::Parse(text, "AdSettings.json", s, error));
    EXPECT_EQ(error, message);
    EXPECT_FLOAT_EQ(s.primary.failRate, 0.3f) << "nothing of a refused file is taken";
    EXPECT_FLOAT_EQ(s.secondary.loadSeconds, 4.f);
  }
}

// Only the secondary network is made unavailable, so the two checks on available would notice
// settings that are swapped or shared.
TEST(AdSettingsFile, InstallsTwoBuiltInNetworksWithTheirSettings) {
  World world{11};
  AdSettings s;
  s.secondary.available = false;
  InstallSimulatedAds(world, s);
  Ads& ads = world.system<Ads>();
  // These networks were made inside InstallSimulatedAds, so their type is checked at run time; a
  // null from either cast stops the test.
  auto* p = dynamic_cast<SimulatedAdNetwork*>(ads.network(Ads::Slot::Primary));
  auto* q = dynamic_cast<SimulatedAdNetwork*>(ads.network(Ads::Slot::Secondary));
  ASSERT_TRUE(p && q);
  EXPECT_EQ(p->name(), "primary");
  EXPECT_EQ(q->name(), "secondary");
  EXPECT_TRUE(p->settings.available);
  EXPECT_FALSE(q->settings.available);
  // Drawn after the install and compared with the first number of an untouched world of the same
  // seed. A single draw during the install would shift the sequence and change every later random
  // result of a game.
  const uint32_t next = world.random.NextU32();
  World same{11};
  EXPECT_EQ(same.random.NextU32(), next) << "installing drew nothing from the game's source";
}

}  // namespace
