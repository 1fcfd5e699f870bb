/*
 * Handles what comes before a bot's own play and keeps the time of its last input. Start and
 * revival presses go through Input too, so they also reset IdleSeconds.
 */
#include "app/sim/SimBot.hpp"

#include "app/sim/SimCommand.hpp"
#include "app/sim/Simulator.hpp"
#include "battle/UIDragon.hpp"
#include "core/MainParameter.hpp"

bool SimBot::WaitingForStart(Simulator& sim, int64_t frame) {
  auto* hub = MainParameter::parameterInstance.get();
  // Without a hub this returns false, so the caller goes on to its own checks.
  if (!hub || hub->gameStateOpen) return false;
  if (frame < nextStart_) return true;
  UIDragon* ui = UIDragon::uiDragonInstance.get();
  if (ui && ui->ui_ReplayWindow && ui->ui_ReplayWindow->activeInHierarchy()) {
    // Dead for the first time: the revival, as a player would take it.
    SimCommand revive;
    revive.op = SimOp::Press;
    revive.word = "revive";
    Input(sim, revive);
    // Keeps the press from being repeated on the next frame while the window is still up.
    nextStart_ = frame + 30;
  } else if (sim.StartMaskShown()) {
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
