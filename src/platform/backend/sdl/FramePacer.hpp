#pragma once
// How many logic frames of 1/60 s a drawn frame runs: as many as the real
// time since the last drawn frame demands, at most 4. Time beyond that (a
// dragged window, a breakpoint, a slow machine) is dropped, not caught up, so
// the game slows down instead of jumping ahead.
namespace eng::sdl {

class FramePacer {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr int kMostPerDraw = 4;

  // Real seconds since the last call; answers the logic frames to run now.
  int Advance(double seconds);
  double owed() const { return owed_; }

 private:
  double owed_ = kFrame;  // the first drawn frame runs one logic frame
};

}  // namespace eng::sdl
