// The window's logic frames against real time: 60 a second whatever the
// display's rate, never more than 4 for one drawn frame, a stall dropped.
#include <gtest/gtest.h>

#include "platform/backend/sdl/FramePacer.hpp"

using eng::sdl::FramePacer;

TEST(FramePacer, SixtyLogicFramesASecondAtAnyDisplayRate) {
  struct Case {
    double hz;
    int perSecond;  // logic frames in one second of real time
    int most;       // most logic frames one drawn frame runs
  };
  const Case cases[] = {
      {60.0, 60, 1}, {59.94, 60, 1}, {144.0, 60, 1}, {30.0, 60, 2}, {24.0, 60, 3}, {20.0, 60, 3},
      {15.0, 60, 4},  // four logic frames per drawn frame: still in time
      {10.0, 40, 4},  // slower than that: the game slows down rather than jump
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.hz);
    FramePacer p;
    p.Advance(0.0);  // the first drawn frame
    int total = 0, most = 0;
    for (int i = 0; i < int(k.hz * 10.0 + 0.5); ++i) {
      int n = p.Advance(1.0 / k.hz);
      total += n;
      most = std::max(most, n);
    }
    EXPECT_NEAR(total, k.perSecond * 10, 1);
    EXPECT_EQ(most, k.most);
  }
}

TEST(FramePacer, FirstFrameRunsOneAndAStallIsDropped) {
  FramePacer p;
  EXPECT_EQ(p.Advance(0.0), 1);
  EXPECT_EQ(p.Advance(2.5), 4);  // a dragged window: four frames, not 150
  EXPECT_EQ(p.Advance(1.0 / 60.0), 1);
  EXPECT_EQ(p.Advance(-1.0), 0);  // a clock that steps back runs nothing
  EXPECT_EQ(p.Advance(0.0), 0);
}

// A renderer's vsync is believed only while the times between its presents
// bear it out: one that returns at once (SDL's software renderer claims vsync
// and does) is found out, a real one at any display rate is kept.
TEST(VsyncCheck, AClaimIsKeptOnlyWhilePresentsWaitForTheDisplay) {
  using eng::sdl::VsyncCheck;
  struct Case {
    const char* what;
    bool claimed;
    double period;   // the display's, in seconds
    double present;  // seconds from one present to the next
    bool paced;
  };
  const Case cases[] = {
      {"real vsync at 60 Hz", true, 1 / 60.0, 1 / 60.0, true},
      {"real vsync, a display a little fast", true, 1 / 60.0, 0.0163, true},
      {"real vsync at 144 Hz", true, 1 / 144.0, 1 / 144.0, true},
      {"a slow machine under real vsync", true, 1 / 60.0, 2 / 60.0, true},
      {"claimed, presents return at once", true, 1 / 60.0, 0.0015, false},
      {"claimed at 60 Hz, presents at 120", true, 1 / 60.0, 1 / 120.0, false},
      {"not claimed", false, 1 / 60.0, 1 / 60.0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    VsyncCheck check(k.claimed, k.period);
    EXPECT_EQ(check.decided(), !k.claimed);
    for (int i = 0; i < VsyncCheck::kSamples; ++i) {
      // A stall now and then (a scene's build) does not sway it.
      check.Presented(i % 10 == 3 ? 0.2 : k.present);
    }
    EXPECT_TRUE(check.decided());
    EXPECT_EQ(check.paced(), k.paced);
    check.Presented(0.0001);  // decided for good
    EXPECT_EQ(check.paced(), k.paced);
  }
}

TEST(FramePacer, TheTimeUntilTheNextLogicFrame) {
  FramePacer p;
  EXPECT_EQ(p.Advance(0.0), 1);
  EXPECT_NEAR(p.untilNext(), 1 / 60.0, 1e-9);
  EXPECT_EQ(p.Advance(0.010), 0);
  EXPECT_NEAR(p.untilNext(), 1 / 60.0 - 0.010, 1e-9);
  EXPECT_EQ(p.Advance(0.010), 1);
  EXPECT_GT(p.untilNext(), 0.0);
  EXPECT_EQ(p.Advance(1.0), 4);
  EXPECT_EQ(p.untilNext(), 1 / 60.0) << "a stall dropped: the next frame a whole frame away";
}
