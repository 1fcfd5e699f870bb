/*
 * Checks when the world calls component hooks, and how objects, scenes, systems and random numbers
 * behave from frame to frame. Components write their calls into one shared log, which is joined
 * into a line and compared with the expected order. Most cases create objects in a fresh World,
 * change them and then step frames, because Start, Update, destruction and scene loads happen
 * inside a step. The log is static and outlives the worlds, so a test that reads it has to clear
 * it first.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessRunner.hpp"
#include "platform/scene/World.hpp"

using namespace eng;

namespace {
// Hooks that run while a world is torn down also land here, after the test's own calls.
std::vector<std::string> g_log;

// Writes one entry per hook, prefixed with its tag, so that calls from several objects can be told
// apart in one sequence.
struct Probe : Component {
  std::string tag;
  explicit Probe(std::string t) : tag(std::move(t)) {}
  void Awake() override { g_log.push_back(tag + ".Awake"); }
  void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
  void Start() override { g_log.push_back(tag + ".Start"); }
  void Update() override { g_log.push_back(tag + ".Update"); }
  void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (auto& x : v) s += (s.empty() ? "" : " ") + x;
  return s;
}
}  // namespace

// Each case builds objects, does something, and lists the calls it produces.
struct LifeCase {
  const char* name;
  std::function<void(World&)> act;
  // The calls in order, joined by spaces. A "|" is pushed by the case itself to separate what
  // happened before a step from what came after it.
  const char* expected;
};

TEST(Lifecycle, CallsInOrder) {
  std::vector<LifeCase> cases = {
      {"create active, one frame",
       [](World& w) {
         w.CreateObject("a")->AddComponent<Probe>("a");
         w.Step();
       },
       "a.Awake a.OnEnable a.Start a.Update"},
      {"create under inactive parent: nothing until activation",
       [](World& w) {
         auto* p = w.CreateObject("p");
         // The parent is switched off before the child exists, so the child's component is added
         // under an inactive parent and even Awake has to wait.
         p->SetActive(false);
         w.CreateObject("c", &p->transform())->AddComponent<Probe>("c");
         w.Step();
         g_log.push_back("|");
         p->SetActive(true);
         w.Step();
       },
       "| c.Awake c.OnEnable c.Start c.Update"},
      {"deactivate then reactivate: Awake and Start once",
       [](World& w) {
         auto* o = w.CreateObject("a");
         o->AddComponent<Probe>("a");
         w.Step();
         // OnDisable comes from this call, and the step after it adds no Update. Reactivation
         // brings OnEnable again but neither Awake nor Start.
         o->SetActive(false);
         w.Step();
         o->SetActive(true);
         w.Step();
       },
       "a.Awake a.OnEnable a.Start a.Update a.OnDisable a.OnEnable a.Update"},
      {"disabled before the first frame: Start waits until enabled again",
       [](World& w) {
         auto* p = w.CreateObject("a")->AddComponent<Probe>("a");
         // AddComponent has already run Awake and OnEnable, so disabling is answered by OnDisable.
         // Start is still owed and comes in the first frame that finds the component enabled.
         p->SetEnabled(false);
         w.Step();
         p->SetEnabled(true);
         w.Step();
       },
       "a.Awake a.OnEnable a.OnDisable a.OnEnable a.Start a.Update"},
      {"destroy: at the end of the frame, children too",
       [](World& w) {
         auto* p = w.CreateObject("p");
         p->AddComponent<Probe>("p");
         w.CreateObject("c", &p->transform())->AddComponent<Probe>("c");
         // Destroy only marks the object. The next step still gives parent and child their Start
         // and Update, and then takes them down: OnDisable runs parent first, OnDestroy child
         // first.
         w.Destroy(p);
         g_log.push_back("|");
         w.Step();
       },
       "p.Awake p.OnEnable c.Awake c.OnEnable | p.Start c.Start p.Update c.Update p.OnDisable c.OnDisable c.OnDestroy "
       "p.OnDestroy"},
      {"build: Awake of all, then OnEnable of all",
       [](World& w) {
         // Between BeginBuild and EndBuild no hook runs, which is why the "|" comes first in the
         // expected line. Any Awake can therefore count on the whole group being there.
         w.BeginBuild();
         auto* a = w.CreateObject("a");
         a->AddComponent<Probe>("a");
         w.CreateObject("b", &a->transform())->AddComponent<Probe>("b");
         g_log.push_back("|");
         w.EndBuild();
       },
       "| a.Awake b.Awake a.OnEnable b.OnEnable"},
  };
  for (auto& c : cases) {
    // The previous case's world logged its teardown after that case was read into the log, so the
    // entries have to go before the next case starts.
    g_log.clear();
    {
      World w;
      c.act(w);
      w.StepFrames(0);
    }
    // Drop the destruction calls made when the world itself goes.
    std::string got = Join(g_log);
    // The log is cut to the length of the expected line, so teardown entries behind it do not
    // count. A log that is too short stays as it is and fails the comparison.
    EXPECT_EQ(got.substr(0, std::string(c.expected).size()), c.expected) << c.name;
  }
}

TEST(Lifecycle, RefNullAfterDestroyAtEndOfFrame) {
  World w;
  auto* o = w.CreateObject("a");
  Ref<GameObject> r(o);
  Ref<Probe> pr(o->AddComponent<Probe>("a"));
  w.Destroy(o);
  // Until the frame ends the object is still there and reachable, with only destroyPending telling
  // of its fate. Afterwards the references to the object and to its component are both null.
  EXPECT_TRUE(r);
  EXPECT_TRUE(o->destroyPending());
  w.Step();
  EXPECT_FALSE(r);
  EXPECT_FALSE(pr);
}

TEST(Lifecycle, DelayedDestroy) {
  World w;
  Ref<GameObject> r(w.CreateObject("a"));
  // At 60 frames a second, 0.5 s is 30 frames: after 29 frames (0.483 s) the object still lives,
  // and the 30th removes it.
  w.Destroy(r.get(), 0.5f);
  w.StepFrames(29);
  EXPECT_TRUE(r);
  w.StepFrames(1);
  EXPECT_FALSE(r);
}

namespace {
// The first instance to wake claims the static reference and keeps its object across scene loads.
// The reference outlives the world but turns null with its object, so a later world can claim it
// afresh.
struct Single : Component {
  static inline Ref<Single> instance;
  void Awake() override {
    if (instance && instance.get() != this) {
      world().Destroy(&gameObject());
      // Without this return the copy would take over the instance and be kept as well, although
      // its object is about to be destroyed.
      return;
    }
    instance = this;
    world().DontDestroyOnLoad(&gameObject());
  }
};
}  // namespace

TEST(Scenes, KeptObjectSurvivesAndDuplicateDestroysItself) {
  World::RegisterScene("T1", [](World& w) {
    w.CreateObject("keeper")->AddComponent<Single>();
    w.CreateObject("plain");
  });
  World w;
  w.LoadSceneNow("T1");
  Ref<Single> first = Single::instance;
  ASSERT_TRUE(first);
  w.LoadScene("T1");
  EXPECT_EQ(w.sceneName(), "T1");
  w.Step();  // load at end of frame: plain replaced, keeper's copy destroys itself next frame end
  w.Step();
  EXPECT_TRUE(first);
  EXPECT_EQ(Single::instance, first);
  int keepers = 0, plains = 0;
  // The kept object is still listed among the roots. The scene ran twice, so two keepers here
  // would mean the copy survived, and two plains that the old scene was not cleared.
  for (auto* r : w.roots()) {
    keepers += r->name == "keeper";
    plains += r->name == "plain";
  }
  EXPECT_EQ(keepers, 1);
  EXPECT_EQ(plains, 1);
}

TEST(Objects, InstantiateUnderParentAtPosition) {
  World w;
  auto* parent = w.CreateObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  // A template builds its objects in the world it is given and returns the root, which Instantiate
  // then places. The icon is set relative to that root and moves along with it.
  Template t = [](World& w) {
    auto* root = w.CreateObject("cube");
    w.CreateObject("icon", &root->transform())->transform().SetLocalPosition({0, 1, 0});
    root->AddComponent<Probe>("cube");
    return root;
  };
  g_log.clear();
  // The position is in world space although a parent is given: under a parent at x = 10, world x 3
  // becomes local x -7. The icon, one unit above the root, ends at (3, 5, 0).
  auto* o = w.Instantiate(t, &parent->transform(), glm::vec3(3, 4, 0));
  EXPECT_EQ(o->transform().parent(), &parent->transform());
  EXPECT_EQ(o->transform().position(), glm::vec3(3, 4, 0));
  EXPECT_EQ(o->transform().localPosition(), glm::vec3(-7, 4, 0));
  EXPECT_EQ(o->FindChild("icon")->transform().position(), glm::vec3(3, 5, 0));
  EXPECT_EQ(Join(g_log), "cube.Awake cube.OnEnable");
}

TEST(Transform, EulerReadsBackAsWritten) {
  World w;
  auto* o = w.CreateObject("m");
  o->transform().SetLocalEulerAngles({0, 180, 0});
  // The same turn can also be written as (180, 0, 180), so angles worked out from the rotation
  // alone could come back different from those set.
  EXPECT_FLOAT_EQ(o->transform().localEulerAngles().y, 180.f);
  auto* c = w.CreateObject("c", &o->transform());
  c->transform().SetLocalPosition({1, 0, 0});
  // Half a turn about y carries the child's local x of 1 to world x -1.
  glm::vec3 p = c->transform().position();
  EXPECT_NEAR(p.x, -1.f, 1e-5);
}

TEST(Random, RangesAndDeterminism) {
  Random a(7), b(7);
  for (int i = 0; i < 1000; ++i) {
    int x = a.Range(-3, 4);
    EXPECT_EQ(x, b.Range(-3, 4));
    EXPECT_GE(x, -3);
    EXPECT_LT(x, 4);
    float f = a.Value();
    // The draw is thrown away only to keep b in step with a. Without it the next Range calls would
    // compare different places in the sequence.
    b.Value();
    EXPECT_GE(f, 0.f);
    EXPECT_LT(f, 1.f);
  }
  // The upper bound is normally excluded, so equal bounds leave an empty range, and the answer is
  // then the bound itself.
  EXPECT_EQ(a.Range(5, 5), 5);
}

namespace {
struct LateSystem : System {
  int frames = 0;
  void BeginFrame() override { ++frames; }
};
// Asks for the other system in each frame. The first request creates it and later ones get the
// same object, so its frame count carries on.
struct MakesSystems : System {
  void BeginFrame() override {
    // A system made inside another system's hook (a first tween started from a click).
    world->system<LateSystem>();
  }
};
}  // namespace

TEST(Systems, MadeInsideAHookJoinsSafely) {
  World w;
  w.system<MakesSystems>();
  w.StepFrames(3);
  // The system is created during the first of three frames. Whether its own hook already runs in
  // that frame is left open, so 2 and 3 are both accepted.
  EXPECT_GE(w.system<LateSystem>().frames, 2);
}

namespace {
struct Ticks : Component {
  int fixed = 0, update = 0, late = 0;
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++update; }
};
// Overrides one frame call itself and has the other two only through its base, so a check of the
// class's own methods alone would miss them.
struct LateOnly : Ticks {  // adds LateUpdate, inherits the others
  void LateUpdate() override { ++late; }
};
struct Plain : Component {};
}  // namespace

// Frame calls reach every class that overrides them, directly or through a
// base class; a component without them is passed over.
TEST(Lifecycle, FrameCallsReachInheritedOverrides) {
  World w;
  auto* o = w.CreateObject("o");
  auto* t = o->AddComponent<LateOnly>();
  o->AddComponent<Plain>();
  w.StepFrames(6);  // 0.1 s: five fixed steps of 0.02 s
  EXPECT_EQ(t->update, 6);
  EXPECT_EQ(t->late, 6);
  EXPECT_EQ(t->fixed, 5);
}

TEST(Scenes, RunnerActionsSeeTheSceneTheFrameBeforeLoaded) {
  // Whether the runner steps the world or the world steps itself (the desktop
  // window), what runs between two frames sees the scene the first one asked
  // for: a press right after a scene change finds the new scene's objects.
  World::RegisterScene("RunA", [](World& w) { w.CreateObject("a"); });
  World::RegisterScene("RunB", [](World& w) { w.CreateObject("b"); });
  for (bool worldSteps : {false, true}) {
    HeadlessRunner runner;
    ASSERT_TRUE(runner.LoadScene("RunA"));
    std::vector<std::string> seen;
    runner.afterFrame = [&] { seen.push_back("after " + runner.world().sceneName()); };
    // The load asked for in frame 1 is carried out before that frame's afterFrame call, which
    // therefore already reports RunB. The action for frame 2 then finds object b.
    runner.At(1, [&] { runner.world().LoadScene("RunB"); });
    runner.At(2, [&] { seen.push_back(std::string("action ") + (runner.world().Find("b") ? "b" : "-")); });
    if (worldSteps) runner.RunActionsFromWorld();
    for (int i = 0; i < 2; ++i) worldSteps ? runner.world().Step() : runner.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"after RunB", "action b", "after RunB"})) << worldSteps;
  }
}
