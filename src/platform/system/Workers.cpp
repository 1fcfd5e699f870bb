#include "platform/system/Workers.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

#if DIGDUEL_WORKER_THREADS
namespace {

class Pool {
 public:
  ~Pool() {
    {
      std::lock_guard<std::mutex> held(lock_);
      stop_ = true;
      jobs_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }

  void Add(std::function<void()> job) {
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
      held.unlock();
      job();
      held.lock();
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stop_ = false;
};

}  // namespace

void Workers::Run(std::function<void()> job) {
  static Pool pool;
  pool.Add(std::move(job));
}
#else
void Workers::Run(std::function<void()> job) { job(); }
#endif

}  // namespace eng
