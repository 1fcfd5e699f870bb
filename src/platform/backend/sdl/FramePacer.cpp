#include "platform/backend/sdl/FramePacer.hpp"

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

}  // namespace eng::sdl
