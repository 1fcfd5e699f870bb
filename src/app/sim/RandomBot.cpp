/*
 * Sends one cell input near the character, then stays quiet for a random number of frames, once
 * the shared start handling says the run is on.
 */
#include "app/sim/RandomBot.hpp"

#include <cmath>

#include "app/sim/Simulator.hpp"
#include "core/MainParameter.hpp"
#include "player/PlayerMove.hpp"

RandomBot::RandomBot(uint64_t seed) : rng_(seed * 0x9E3779B97F4A7C15ull + 0x5151) {}

void RandomBot::Think(Simulator& sim) {
  const int64_t frame = sim.runner().nextFrame();
  if (WaitingForStart(sim, frame)) return;
  PlayerMove* pm = Simulator::Player();
  if (!pm || frame < nextTap_) return;
  glm::vec3 p = pm->transform().position();
  SimCommand cell;
  cell.op = SimOp::Cell;
  cell.x = rng_.Range(-3, 4);
  // Rows are counted from the character's rounded height, columns from the world's origin.
  cell.y = std::round(p.y) + rng_.Range(-5, 4);
  Input(sim, cell);
  nextTap_ = frame + rng_.Range(6, 40);
}
