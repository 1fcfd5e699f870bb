// The headless game scene under the greedy bot, against real time: how many
// logic frames of 1/60 s the simulator runs per second of wall time.
//
// One iteration is one minute of game time (3600 frames) under the bot: the
// first minute of a fresh level, or a minute deep down, after ten minutes of
// digging; building the scene and the minutes before are not timed. The boss
// never falls (its health is filled again whenever it drops below half), so
// the bot digs on for the whole time instead of waiting on the win screen;
// rows_deep says how far it got. The baseline is the same minute at the speed
// of the window, 60 frames per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/sim/GreedyBot.hpp"
#include "app/sim/Simulator.hpp"
#include "battle/UIDragon.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/scene/Debug.hpp"
#include "scenes/Scenes.hpp"

namespace {

constexpr int kFramesPerRun = 3600;  // one minute of game time
constexpr double kRealFrame = 1.0 / 60.0;

// The bot's turn and one frame, with the boss kept standing.
void Play(Simulator& sim, GreedyBot& bot) {
  if (UIDragon* ui = UIDragon::uiDragonInstance.get())
    if (ui->bloodBossMax > 0 && ui->bloodBossNow < ui->bloodBossMax / 2) ui->bloodBossNow = ui->bloodBossMax;
  bot.Think(sim);
  sim.Step();
}

void SetCounters(benchmark::State& state, double frames, double seconds) {
  state.counters["frames_per_s"] = frames / seconds;
  state.counters["x_realtime"] = frames / seconds * kRealFrame;
}

void BM_RealTime(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(kFramesPerRun * kRealFrame);
  SetCounters(state, double(kFramesPerRun), kFramesPerRun * kRealFrame);
}
BENCHMARK(BM_RealTime)->Name("Baseline/RealTime_60fps_1min")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GreedyBotMinute(benchmark::State& state) {
  eng::Debug::SetEcho(false);
  eng::Audio::SetSamplesWanted(false);  // nobody hears it, as nobody hears digduel sim
  if (!eng::World::HasScene(Simulator::kGameScene)) RegisterAllScenes();
  uint64_t seed = uint64_t(state.range(0));
  const int before = int(state.range(1)) * kFramesPerRun;
  double frames = 0, seconds = 0, depth = 0;
  for (auto _ : state) {
    Simulator sim({seed++, 0, 0, std::nullopt});
    std::string error;
    if (!sim.Begin(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    GreedyBot bot;
    for (int i = 0; i < before; ++i) Play(sim, bot);
    eng::Debug::Take();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerRun; ++i) Play(sim, bot);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    seconds += s;
    frames += kFramesPerRun;
    depth += sim.depth();
    eng::Debug::Take();  // the run's messages, so they do not pile up
  }
  SetCounters(state, frames, seconds);
  state.counters["rows_deep"] = depth / double(state.iterations());
}
BENCHMARK(BM_GreedyBotMinute)
    ->Name("Sim/GreedyBotFirstMinute")
    ->Args({1, 0})
    ->ArgNames({"seed", "after_min"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
BENCHMARK(BM_GreedyBotMinute)
    ->Name("Sim/GreedyBotMinuteDeep")
    ->Args({1, 10})
    ->ArgNames({"seed", "after_min"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
