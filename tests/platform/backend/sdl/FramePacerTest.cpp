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
