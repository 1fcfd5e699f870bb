#include "platform/backend/sdl/FramePacer.hpp"

#include <algorithm>

namespace eng::sdl {

int FramePacer::Advance(double seconds) {
  if (seconds > 0.0) owed_ += seconds;
  int steps = 0;
  // A tenth of a millisecond of slack: a 60 Hz display's frame is not exactly 1/60 s.
  while (owed_ >= kFrame - 1e-4 && steps < kMostPerDraw) {
    owed_ -= kFrame;
    ++steps;
  }
  if (owed_ > kFrame) owed_ = 0.0;
  if (owed_ < -kFrame) owed_ = 0.0;
  return steps;
}

void VsyncCheck::Presented(double seconds) {
  if (decided()) return;
  times_.push_back(seconds);
  if (int(times_.size()) < kSamples) return;
  std::nth_element(times_.begin(), times_.begin() + kSamples / 2, times_.end());
  // A display a little faster than it says, or one at 75 Hz, still paces.
  held_ = times_[kSamples / 2] >= 0.75 * period_;
  decided_ = true;
  times_.clear();
  times_.shrink_to_fit();
}

}  // namespace eng::sdl
