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
    sim.Input(start);
    nextStart_ = frame + 30;
  }
  return true;
}
