#pragma once
// How many logic frames of 1/60 s a drawn frame runs: as many as the real
// time since the last drawn frame demands, at most 4. Time beyond that (a
// dragged window, a breakpoint, a slow machine) is dropped, not caught up, so
// the game slows down instead of jumping ahead.
#include <vector>

namespace eng::sdl {

class FramePacer {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr int kMostPerDraw = 4;

  // Real seconds since the last call; answers the logic frames to run now.
  int Advance(double seconds);
  double owed() const { return owed_; }
  // Real seconds until the next logic frame is due (0: due now).
  double untilNext() const { return owed_ >= kFrame - 1e-4 ? 0.0 : kFrame - owed_; }

 private:
  double owed_ = kFrame;  // the first drawn frame runs one logic frame
};

// Whether the display really paces the frames, as the renderer claims: a
// renderer may report vsync and still return from every present at once (SDL's
// software renderer does), and a loop that believed it would draw as fast as
// the machine can. The claim stands until the times between presents, drawn
// one after another, show it: their median well under the display's period
// means nothing waited.
class VsyncCheck {
 public:
  static constexpr int kSamples = 30;
  VsyncCheck(bool claimed, double periodSeconds = FramePacer::kFrame)
      : claimed_(claimed), period_(periodSeconds > 0 ? periodSeconds : FramePacer::kFrame) {}
  // The real seconds from the last present to this one.
  void Presented(double seconds);
  bool paced() const { return claimed_ && held_; }
  bool decided() const { return !claimed_ || decided_; }

 private:
  bool claimed_;
  double period_;
  bool held_ = true, decided_ = false;
  std::vector<double> times_;
};

}  // namespace eng::sdl
