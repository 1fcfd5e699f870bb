// Work handed off the calling thread: every job runs once, on a worker where
// the build has threads (at once on the caller where it has none).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/system/Workers.hpp"

TEST(Workers, EveryJobRunsOnceOffTheCallersThread) {
  constexpr int kJobs = 64;
  std::mutex lock;
  std::condition_variable done;
  std::vector<int> runs(kJobs, 0);
  std::set<std::thread::id> threads;
  int finished = 0;
  for (int i = 0; i < kJobs; ++i)
    eng::Workers::Run([&, i] {
      std::this_thread::sleep_for(std::chrono::microseconds(200));  // long enough for the jobs to overlap
      std::lock_guard<std::mutex> held(lock);
      ++runs[size_t(i)];
      threads.insert(std::this_thread::get_id());
      ++finished;
      done.notify_all();
    });
  std::unique_lock<std::mutex> held(lock);
  // A bound so that a lost job fails the test instead of hanging it.
  ASSERT_TRUE(done.wait_for(held, std::chrono::seconds(30), [&] { return finished == kJobs; }));
  for (int i = 0; i < kJobs; ++i) EXPECT_EQ(runs[size_t(i)], 1) << "job " << i;
  if (eng::Workers::kThreads) {
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    EXPECT_LE(threads.size(), 4u) << "a few workers, not a thread per job";
  } else {
    EXPECT_EQ(threads.size(), 1u);
  }
}
