// Work handed off the calling thread: every job runs once, on a worker where
// the build has threads (at once on the caller where it has none).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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

// A process that forks while its workers allocate gets a child that does not
// hang on a lock a vanished worker held, and the child's jobs still run.
TEST(Workers, AForkedChildRunsItsJobsAndNeverWaitsOnTheParentsWorkers) {
  if (!eng::Workers::kThreads) GTEST_SKIP() << "no threads in this build";
  std::atomic<bool> stop{false};
  std::atomic<int> busy{0};
  for (int i = 0; i < 4; ++i)
    eng::Workers::Run([&] {
      ++busy;
      while (!stop) {
        std::vector<std::vector<int>> churn(64, std::vector<int>(1024, 1));  // the allocator's locks, taken again and again
      }
      --busy;
    });
  for (int tries = 0; busy == 0 && tries < 1000; ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop = true;
  });
  const pid_t child = ::fork();  // waits for the running jobs to end
  if (child == 0) {
    int ran = 0;
    eng::Workers::Run([&] { ran = int(std::vector<int>(4096, 7).size()); });
    ::_exit(ran == 4096 ? 0 : 1);
  }
  stopper.join();
  ASSERT_GT(child, 0);
  int status = 0;
  pid_t got = 0;
  for (int waited = 0; waited < 30000 && (got = ::waitpid(child, &status, WNOHANG)) == 0; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (got == 0) ::kill(child, SIGKILL);
  ASSERT_EQ(got, child) << "the child hung";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
