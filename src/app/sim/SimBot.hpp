#pragma once
// A player the simulator runs: asked once before every frame, it may give
// the simulator inputs for the coming frames.
#include <cstdint>

class Simulator;
struct SimCommand;

class SimBot {
 public:
  virtual ~SimBot() = default;
  virtual void Think(Simulator& sim) = 0;

  // Seconds of game time since the bot's last input (the whole run when it
  // gave none): far above the bot's tap cadence at the end of a run that
  // timed out, the bot had found nothing it could do.
  double IdleSeconds(Simulator& sim) const;

 protected:
  // Gives an input to the simulator and notes when.
  void Input(Simulator& sim, const SimCommand& c);

  // While the run is not on, takes the revival when its window shows and taps
  // the start mask when it shows (at most once every half second), and
  // returns true: there is nothing else to do yet.
  bool WaitingForStart(Simulator& sim, int64_t frame);

 private:
  int64_t nextStart_ = 0;
  double lastInputTime_ = 0;  // game time of the last input
};
