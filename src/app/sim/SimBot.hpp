#pragma once
// A player the simulator runs: asked once before every frame, it may give
// the simulator inputs for the coming frames.
class Simulator;

class SimBot {
 public:
  virtual ~SimBot() = default;
  virtual void Think(Simulator& sim) = 0;
};
