/*
 * Repeats one slice function until it answers false, on a thread or within RunSlices calls. Start
 * joins first, so slice_ is never replaced while a thread still calls it.
 */
#include "platform/system/Background.hpp"

#include <chrono>

namespace eng {

Background::Background(Mode mode) : mode_(kThreads ? mode : Mode::Slices) {}

Background::~Background() {
  if (thread_.joinable()) thread_.join();
}

void Background::Start(std::function<bool()> slice) {
  Join();
  slice_ = std::move(slice);
  if (!slice_) return;
  // Set before the thread exists; set afterwards, it could overwrite the false of a job that ended
  // at once.
  busy_ = true;
  if (mode_ == Mode::Thread) {
    if constexpr (kThreads) {
      thread_ = std::thread([this] {
        while (slice_()) {
        }
        busy_ = false;
      });
    }
  }
}

void Background::RunSlices(double budgetMs) {
  if (mode_ != Mode::Slices || !busy_) return;
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double, std::milli>(budgetMs);
  do {
    if (!slice_()) {
      busy_ = false;
      slice_ = nullptr;
      return;
    }
  } while (Clock::now() < end);
}

void Background::Join() {
  if (mode_ == Mode::Thread) {
    if (thread_.joinable()) thread_.join();
    return;
  }
  while (busy_) RunSlices(1e9);
}

}  // namespace eng
