// One frame's advance of 400 running tweens, and the end of a burst of 860
// effect objects with a tween each among them (each destroyed object's tweens
// found and dropped), beside the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Shortcuts.hpp"

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;  // seconds

// Holds just a colour and a fill amount with their getters and setters, enough for the fade and
// fill tweens to have something to change.
struct Tinted : eng::Component {
  glm::vec4 c{1.f};
  float fill = 0.f;
  glm::vec4 color() const { return c; }
  void SetColor(const glm::vec4& v) { c = v; }
  float fillAmount() const { return fill; }
  void SetFillAmount(float f) { fill = f; }
};

// 400 endless tweens of the kinds the game runs at once in a busy fight:
// moves, scales, rotations, punches, shakes, jumps, fades and fills, with the
// update callbacks some of them carry.
void MakeBusyFight(eng::World& w, std::vector<eng::GameObject*>& objs, float& sink) {
  auto& tw = w.system<eng::Tweens>();
  tw.SetCapacity(400, 50);
  eng::GameObject* board = w.CreateObject("board");
  for (int i = 0; i < 100; ++i) {
    eng::GameObject* o = w.CreateObject("cube", &board->transform());
    // Lays the cubes out seven to a row, downwards: i = 10 gives x = 10 % 7 - 3 = 0 and y = -10 /
    // 7 = -1, as integer division drops the fraction.
    o->transform().SetLocalPosition({float(i % 7 - 3), float(-i / 7), 0.f});
    o->AddComponent<Tinted>();
    objs.push_back(o);
  }
  for (int i = 0; i < 400; ++i) {
    // Four tweens land on each of the 100 objects. Object 0 gets i = 0, 100, 200 and 300, which
    // are kinds 0, 4, 0 and 4, so moves and shakes act on one transform together.
    eng::GameObject* o = objs[size_t(i) % objs.size()];
    eng::Transform& t = o->transform();
    Tinted& img = *o->GetComponent<Tinted>();
    // Durations run from 0.5 to 0.99 s, so the loops do not all end on the same frame.
    const float d = 0.5f + 0.01f * float(i % 50);
    eng::Tween tween;
    switch (i % 8) {
      case 0: tween = eng::DOLocalMoveY(t, t.localPosition().y - 1.f, d).SetEase(eng::Ease::InSine); break;
      case 1: tween = eng::DOScale(t, 1.2f, d).SetEase(eng::Ease::OutBack); break;
      case 2: tween = eng::DOLocalRotate(t, {0.f, 0.f, 360.f}, d).SetEase(eng::Ease::Linear); break;
      case 3: tween = eng::DOPunchScale(t, {-0.2f, 0.3f, 0.f}, d, 4, 1.f); break;
      case 4: tween = eng::DOShakePosition(t, d, glm::vec3(0.03f, 0.05f, 0.f), 10, 1.f, false); break;
      case 5: tween = eng::DOJump(t, t.position() + glm::vec3(1.f, 0.f, 0.f), 1.f, 2, d); break;
      case 6: tween = eng::DOFade(img, 0.3f, d).SetEase(eng::Ease::OutBounce); break;
      case 7:
        // The callback keeps references to sink and img, so both must outlive the tween's updates.
        tween = eng::DOFillAmount(img, 1.f, d).SetUpdate(true).OnUpdate([&sink, &img] { sink += img.fill; });
        break;
    }
    // Odd i means an odd kind, so scales, punches, jumps and fills go back and forth while the
    // other four kinds restart.
    tween.SetLoops(-1, i % 2 ? eng::LoopType::Yoyo : eng::LoopType::Restart);
  }
}

// Does no work: it reports the budget itself, about 16667 us, as a row to compare with.
void BM_FrameBudget(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(kFrameBudget);
}
BENCHMARK(BM_FrameBudget)->Name("Baseline/FrameBudget_16.7ms")->UseManualTime()->Unit(benchmark::kMicrosecond);

// Only Advance is inside the clock readings. The world is built once, and its tweens run on from
// one iteration to the next.
void BM_Advance400Tweens(benchmark::State& state) {
  eng::Debug::SetEcho(false);
  eng::World w(3);
  std::vector<eng::GameObject*> objs;
  float sink = 0.f;
  MakeBusyFight(w, objs, sink);
  auto& tw = w.system<eng::Tweens>();
  tw.Advance(eng::Clock::kFrame, eng::Clock::kFrame);  // every tween has started
  double seconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    tw.Advance(eng::Clock::kFrame, eng::Clock::kFrame);
    auto t1 = std::chrono::steady_clock::now();
    double s = std::chrono::duration<double>(t1 - t0).count();
    seconds += s;
    state.SetIterationTime(s);
    benchmark::DoNotOptimize(sink);
  }
  // Read after the loop, so it shows whether all 400 were still running at the end.
  state.counters["tweens"] = double(tw.liveTweens());
  // Mean time per advance as a share of the frame: 50 us would be 0.3 percent.
  state.counters["pct_of_frame"] = 100.0 * (seconds / double(state.iterations())) / kFrameBudget;
}
BENCHMARK(BM_Advance400Tweens)->Name("Tweens/Advance400")->UseManualTime()->Unit(benchmark::kMicrosecond);

// The frame at the end of a burst: 860 effect objects, each with a swell on
// its transform, destroyed at once while the 400 tweens of the fight run on.
void BM_DestroyBurst(benchmark::State& state) {
  eng::Debug::SetEcho(false);
  eng::World w(3);
  std::vector<eng::GameObject*> objs;
  float sink = 0.f;
  MakeBusyFight(w, objs, sink);
  w.system<eng::Tweens>().SetCapacity(1400, 50);
  constexpr int kEffects = 860;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<eng::GameObject*> burst;
    for (int i = 0; i < kEffects; ++i) {
      eng::GameObject* o = w.CreateObject("effect");
      eng::DOScale(o->transform(), 1.4f, 10.f);
      burst.push_back(o);
    }
    w.Step();
    for (eng::GameObject* o : burst) w.Destroy(o);
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    w.Step();  // the destructions take effect at its end
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    seconds += s;
    state.SetIterationTime(s);
  }
  state.counters["effects"] = kEffects;
  state.counters["tweens_left"] = double(w.system<eng::Tweens>().liveTweens());
  state.counters["pct_of_frame"] = 100.0 * (seconds / double(state.iterations())) / kFrameBudget;
}
BENCHMARK(BM_DestroyBurst)->Name("Tweens/DestroyBurstOf860")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
