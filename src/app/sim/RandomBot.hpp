#pragma once
// Taps random cells around the character at random moments. It draws from a
// random source of its own, so the game's random sequence is the same with
// or without it (a replay of its run needs no bot).
#include <cstdint>

#include "app/sim/SimBot.hpp"
#include "platform/time/Random.hpp"

class RandomBot : public SimBot {
 public:
  explicit RandomBot(uint64_t seed);
  void Think(Simulator& sim) override;

 private:
  eng::Random rng_;
  int64_t nextTap_ = 0;
};
