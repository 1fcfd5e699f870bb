#include "platform/system/Workers.hpp"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace eng {

#if DIGDUEL_WORKER_THREADS
namespace {

class Pool {
 public:
  static Pool* live;  // the pool, once made
  // A process that forks (a test's child, say) gets no worker threads in the
  // child: the fork waits until no job runs, so no thread holds a lock the
  // child would need, and the child runs its jobs itself from then on.
  Pool() { pthread_atfork(&Pool::BeforeFork, &Pool::AfterForkParent, &Pool::AfterForkChild); }

  ~Pool() {
    if (forked_) {
      // The threads are the parent's: nothing of them to join here.
      for (auto& t : threads_) new (&t) std::thread();  // forget the handle without touching the thread
      return;
    }
    {
      std::lock_guard<std::mutex> held(lock_);
      stop_ = true;
      jobs_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }

  void Add(std::function<void()> job) {
    if (forked_) {
      job();
      return;
    }
    {
      std::lock_guard<std::mutex> held(lock_);
      jobs_.push_back(std::move(job));
      // A thread per waiting job, up to the cap: short bursts (a scene's
      // sounds) spread over the cores without one thread per job.
      if (idle_ < jobs_.size() && threads_.size() < Cap()) threads_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
  }

 private:
  static size_t Cap() {
    static const size_t cap = [] {
      const unsigned n = std::thread::hardware_concurrency();
      return std::clamp<size_t>(n > 1 ? n - 1 : 1, 1, 4);
    }();
    return cap;
  }

  void Work() {
    std::unique_lock<std::mutex> held(lock_);
    for (;;) {
      ++idle_;
      wake_.wait(held, [this] { return stop_ || !jobs_.empty(); });
      --idle_;
      if (stop_) return;
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      ++running_;
      held.unlock();
      job();
      held.lock();
      if (--running_ == 0) done_.notify_all();
    }
  }

  static void BeforeFork() {
    if (!live) return;
    std::unique_lock<std::mutex> held(live->lock_);
    live->done_.wait(held, [] { return live->running_ == 0; });
    held.release();  // kept locked through the fork: no job starts meanwhile
  }
  static void AfterForkParent() {
    if (live) live->lock_.unlock();
  }
  static void AfterForkChild() {
    if (!live) return;
    live->forked_ = true;
    live->lock_.unlock();
    // Jobs queued in the parent are the child's to run now.
    std::deque<std::function<void()>> left;
    left.swap(live->jobs_);
    for (auto& job : left) job();
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  size_t running_ = 0;
  std::condition_variable done_;
  bool stop_ = false;
  bool forked_ = false;
};

Pool* Pool::live = nullptr;

}  // namespace

void Workers::Run(std::function<void()> job) {
  static Pool pool;
  Pool::live = &pool;
  pool.Add(std::move(job));
}
#else
void Workers::Run(std::function<void()> job) { job(); }
#endif

}  // namespace eng
