#pragma once
// A player the simulator runs: asked once before every frame, it may give
// the simulator inputs for the coming frames.
#include <cstdint>

class Simulator;

class SimBot {
 public:
  virtual ~SimBot() = default;
  virtual void Think(Simulator& sim) = 0;

 protected:
  // While the run is not on, taps the start mask when it shows (at most once
  // every half second) and returns true: there is nothing else to do yet.
  bool WaitingForStart(Simulator& sim, int64_t frame);

 private:
  int64_t nextStart_ = 0;
};
