#include "app/sim/SimBot.hpp"

#include "app/sim/SimCommand.hpp"
#include "app/sim/Simulator.hpp"
#include "core/MainParameter.hpp"

bool SimBot::WaitingForStart(Simulator& sim, int64_t frame) {
  auto* hub = MainParameter::parameterInstance.get();
  if (!hub || hub->gameStateOpen) return false;
  if (sim.StartMaskShown() && frame >= nextStart_) {
    SimCommand start;
    start.op = SimOp::Start;
    Input(sim, start);
    nextStart_ = frame + 30;
  }
  return true;
}

void SimBot::Input(Simulator& sim, const SimCommand& c) {
  sim.Input(c);
  lastInputTime_ = sim.world().clock.time;
}

double SimBot::IdleSeconds(Simulator& sim) const { return sim.world().clock.time - lastInputTime_; }
