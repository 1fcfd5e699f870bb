/*
 * Starts coroutines on a component, steps a World by hand and checks the log they leave. Starting
 * a routine runs it at once up to its first wait; after that only the world's steps resume it.
 * Each test has a fresh World counting from frame 0, so the number after "@" tells exactly when a
 * line ran, and the order of the log is the order of execution.
 */
#include <gtest/gtest.h>

#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

using namespace eng;

namespace {
// All routines of one Host write to the same log, so tests can also check how several of them
// interleave.
struct Host : Component {
  std::vector<std::string> log;
  int64_t Frame() { return world().clock.frameCount; }
  Routine Waits(float s) {
    log.push_back("start@" + std::to_string(Frame()));
    co_await WaitSeconds(s);
    log.push_back("woke@" + std::to_string(Frame()));
  }
  Routine Unscaled(float s) {
    co_await WaitUnscaled(s);
    log.push_back("unscaled@" + std::to_string(Frame()));
  }
  // Never returns, so it ends only when something stops it. The tag is taken by value because the
  // coroutine keeps its own copy across waits; a reference to the caller's temporary would dangle
  // after the first one.
  Routine Ticker(std::string tag) {
    for (;;) {
      log.push_back(tag + "@" + std::to_string(Frame()));
      co_await NextFrame();
    }
  }
  Routine Child() {
    log.push_back("child-in");
    co_await WaitSeconds(0.1f);
    log.push_back("child-out@" + std::to_string(Frame()));
  }
  Routine Parent() {
    co_await Child();
    log.push_back("parent@" + std::to_string(Frame()));
  }
  // Finishes without waiting.
  Routine Quick(std::string tag) {
    log.push_back(tag);
    co_return;
  }
  // Puts a child that waits between two that don't, so both ways of handing control back to the
  // awaiting routine are used.
  Routine Middle() {
    co_await Quick("quick-a");
    co_await Child();
    co_await Quick("quick-b");
    log.push_back("middle-out@" + std::to_string(Frame()));
  }
  Routine Outer() {
    co_await Middle();
    co_await Quick("quick-c");
    log.push_back("outer@" + std::to_string(Frame()));
    co_await NextFrame();
    log.push_back("outer-next@" + std::to_string(Frame()));
  }
  Routine Fixed() {
    for (int i = 0; i < 3; ++i) {
      co_await NextFixedStep();
      log.push_back("fixed@" + std::to_string(Frame()));
    }
  }
  // Deactivating the object doesn't cut the routine off in mid-run: it goes on to its next wait
  // and is not resumed from there.
  Routine Self(GameObject* o) {
    log.push_back("self");
    o->SetActive(false);  // stops this very routine
    co_await NextFrame();
    log.push_back("never");
  }
};

Host* MakeHost(World& w, GameObject** obj = nullptr) {
  auto* o = w.CreateObject("host");
  if (obj) *obj = o;
  return o->AddComponent<Host>();
}
}  // namespace

TEST(Routines, EagerStartAndWaitOfGameSeconds) {
  World w;
  Host* h = MakeHost(w);
  w.Step();  // frame 1
  h->StartCoroutine(h->Waits(0.5f));
  EXPECT_EQ(h->log, (std::vector<std::string>{"start@1"}));  // ran at once up to its wait
  // 29 frames of 1/60 s are about 0.483 s, just short of the 0.5 s wait.
  w.StepFrames(29);
  EXPECT_EQ(h->log.size(), 1u);
  w.Step();  // frame 31: 30 frames of 1/60 s later
  EXPECT_EQ(h->log.back(), "woke@31");
}

TEST(Routines, ScaledWaitsStopAtTimeScaleZeroUnscaledDoNot) {
  World w;
  Host* h = MakeHost(w);
  w.clock.timeScale = 0.f;
  h->StartCoroutine(h->Waits(0.1f));
  h->StartCoroutine(h->Unscaled(0.1f));
  // At time scale 0 the unscaled wait of 0.1 s still ends after 6 frames, while the scaled one has
  // gained nothing in all 60 and has its full 0.1 s left.
  w.StepFrames(60);
  EXPECT_EQ(h->log, (std::vector<std::string>{"start@0", "unscaled@6"}));
  w.clock.timeScale = 2.f;
  w.StepFrames(3);  // 3 frames of 1/30 s
  EXPECT_EQ(h->log.back(), "woke@63");
}

TEST(Routines, NamedStartReplacesAndStopByName) {
  World w;
  Host* h = MakeHost(w);
  h->StartCoroutine("tick", h->Ticker("a"));
  // The first ticker has already logged "a@0" during its own start, so it shows up once before the
  // second takes over the name.
  h->StartCoroutine("tick", h->Ticker("b"));
  w.StepFrames(2);
  EXPECT_EQ(h->log, (std::vector<std::string>{"a@0", "b@0", "b@1", "b@2"}));
  EXPECT_TRUE(h->IsCoroutineRunning("tick"));
  h->StopCoroutine("tick");
  EXPECT_FALSE(h->IsCoroutineRunning("tick"));
  w.StepFrames(2);
  EXPECT_EQ(h->log.size(), 4u);
}

TEST(Routines, DeactivationStopsForGoodAndDisablingDoesNot) {
  World w;
  GameObject* o;
  Host* h = MakeHost(w, &o);
  h->StartCoroutine("t", h->Ticker("t"));
  h->SetEnabled(false);  // a disabled component keeps its routines
  w.Step();
  // Two entries: "t@0" from the start and "t@1" from the step taken while disabled.
  EXPECT_EQ(h->log.size(), 2u);
  o->SetActive(false);
  w.Step();
  o->SetActive(true);
  h->SetEnabled(true);
  w.StepFrames(3);
  EXPECT_EQ(h->log.size(), 2u);  // not resumed on reactivation
  // Starting on an inactive object is refused.
  Debug::SetEcho(false);
  o->SetActive(false);
  EXPECT_FALSE(h->StartCoroutine(h->Ticker("y")));
}

TEST(Routines, StopAllAndRoutineThatDeactivatesItsOwnObject) {
  World w;
  GameObject* o;
  Host* h = MakeHost(w, &o);
  h->StartCoroutine(h->Ticker("a"));
  h->StartCoroutine(h->Ticker("b"));
  h->StopAllCoroutines();
  // The count drops at once, with no step in between.
  EXPECT_EQ(w.routineCount(), 0u);
  // The start itself runs the routine as far as its wait, so the object is already inactive when
  // StartCoroutine returns.
  h->StartCoroutine(h->Self(o));
  w.StepFrames(3);
  EXPECT_EQ(h->log.back(), "self");
  EXPECT_EQ(w.routineCount(), 0u);
}

TEST(Routines, AwaitingAnotherRoutineAndFixedSteps) {
  World w;
  Host* h = MakeHost(w);
  h->StartCoroutine(h->Parent());
  // The child's 0.1 s are 6 frames, and the parent goes on in the same frame the child ends.
  w.StepFrames(6);
  EXPECT_EQ(h->log, (std::vector<std::string>{"child-in", "child-out@6", "parent@6"}));
  h->log.clear();
  h->StartCoroutine(h->Fixed());
  // Frame 6 ends at 0.1 s, which is 5 fixed steps of 0.02 s. Frame 7 only reaches 5.83 steps, so
  // none falls due; frames 8, 9 and 10 reach 6.67, 7.5 and 8.33, one new step each.
  w.StepFrames(6);
  // 50 fixed steps a second against 60 frames: 5 steps in every 6 frames, none in frame 7.
  EXPECT_EQ(h->log, (std::vector<std::string>{"fixed@8", "fixed@9", "fixed@10"}));
}

TEST(Routines, ChainsRunThroughInnerRoutinesThatFinishAtOnce) {
  // Three deep: each finished inner routine hands over to the one awaiting it
  // within the same frame, whether it waited or not.
  World w;
  Host* h = MakeHost(w);
  w.Step();
  h->StartCoroutine(h->Outer());
  EXPECT_EQ(h->log, (std::vector<std::string>{"quick-a", "child-in"}));
  // The start was in frame 1, so the child's 6 frames end in frame 7. Everything up to Outer's own
  // wait follows in that frame, and the seventh step, frame 8, resumes it once more.
  w.StepFrames(7);
  EXPECT_EQ(h->log, (std::vector<std::string>{"quick-a", "child-in", "child-out@7", "quick-b", "middle-out@7",
                                              "quick-c", "outer@7", "outer-next@8"}));
  EXPECT_EQ(w.routineCount(), 0u);
}

TEST(Routines, DestroyedOwnerStopsRoutines) {
  World w;
  GameObject* o;
  Host* h = MakeHost(w, &o);
  h->StartCoroutine(h->Ticker("t"));
  w.Destroy(o);
  // The count is read after a step because Destroy takes effect at the end of the frame, not at
  // the call.
  w.Step();
  EXPECT_EQ(w.routineCount(), 0u);
}
