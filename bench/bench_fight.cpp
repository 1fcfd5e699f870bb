// The busiest logic frame of a fight, against the 16.7 ms of a frame at 60
// frames per second.
//
// Each iteration builds the headless game scene, starts the fight and lets
// it run two seconds (not timed), then lets loose at once the boss's stones
// and fireballs three times over, eight rows of cubes shaking loose to fall
// with their clear effects and bursts, twelve drilled groups with their
// damage numbers and five health-loss texts (BusyFight.hpp). The next two
// seconds are stepped one World::Step at a time; the iteration's time is the
// slowest of those steps. The baseline is the frame budget itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "BusyFight.hpp"

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;  // seconds
constexpr int kFramesAfter = 120;

void BM_FrameBudget(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(kFrameBudget);
}
BENCHMARK(BM_FrameBudget)->Name("Baseline/FrameBudget_60fps")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BusiestFightFrame(benchmark::State& state) {
  uint64_t seed = 1;
  double worst = 0, slowestSum = 0, first = 0, mean = 0, cubes = 0, objects = 0;
  for (auto _ : state) {
    Simulator sim({seed++, 0, 0, std::nullopt});
    std::string error;
    if (!benchfight::BeginFight(sim, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    cubes += benchfight::Unleash(sim).cubes;
    double slowest = 0, sum = 0;
    for (int i = 0; i < kFramesAfter; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      sim.world().Step();
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (i == 0) first += s;
      slowest = std::max(slowest, s);
      sum += s;
    }
    objects += double(sim.world().objectCount());
    eng::Debug::Take();  // the run's messages, so they do not pile up
    state.SetIterationTime(slowest);
    worst = std::max(worst, slowest);
    slowestSum += slowest;
    mean += sum / kFramesAfter;
  }
  const double n = double(state.iterations());
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["first_ms"] = first / n * 1e3;
  state.counters["mean_ms"] = mean / n * 1e3;
  // The share of the budget from the iterations' mean (the reported time);
  // worst_ms is the single slowest step, which a busy machine can inflate.
  state.counters["budget_pct"] = slowestSum / n / kFrameBudget * 100.0;
  state.counters["cubes_falling"] = cubes / n;
  state.counters["objects"] = objects / n;
}
BENCHMARK(BM_BusiestFightFrame)
    ->Name("Fight/BusiestFrame")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
