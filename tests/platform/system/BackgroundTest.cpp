#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/system/Background.hpp"

using namespace eng;

// A job of ten slices, in both modes: all of it is done, once, in order; on
// the main thread only as RunSlices and Join allow.
TEST(Background, EveryModeDoesTheWholeJobOnceInOrder) {
  for (Background::Mode mode : {Background::Mode::Thread, Background::Mode::Slices}) {
    const bool sliced = mode == Background::Mode::Slices;
    std::vector<int> done;
    std::thread::id ranOn;
    Background bg(mode);
    EXPECT_EQ(bg.mode(), mode);
    EXPECT_FALSE(bg.Busy());
    bg.Start([&] {
      ranOn = std::this_thread::get_id();
      done.push_back(int(done.size()));
      return done.size() < 10;
    });
    if (sliced) {
      EXPECT_TRUE(done.empty()) << "nothing runs before the first slice";
      bg.RunSlices(0.0);
      EXPECT_EQ(done.size(), 1u) << "a spent budget still runs one slice";
      EXPECT_TRUE(bg.Busy());
    }
    bg.Join();
    EXPECT_FALSE(bg.Busy());
    ASSERT_EQ(done.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(done[size_t(i)], i);
    EXPECT_EQ(ranOn == std::this_thread::get_id(), sliced);
    bg.RunSlices(1.0);
    EXPECT_EQ(done.size(), 10u) << "a finished job runs no more";
    // A second job after the first.
    int second = 0;
    bg.Start([&] { return ++second < 3; });
    bg.Join();
    EXPECT_EQ(second, 3);
  }
}
