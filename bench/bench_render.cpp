// One drawn frame of the "Demo" scene, and the busiest drawn frame of a fight
// in the "Game" scene, at 1080 x 1920 in SDL's software renderer, each beside
// a baseline: the same frame made of plain filled rectangles, one per drawn
// item, at the items' places, in the same run.
//
// The fight is the one of bench_fight (BusyFight.hpp): begun, two seconds in,
// then everything let loose at once; of the next second's frames the one with
// the most drawn items is kept and drawn again and again.
//
// Both are timed on the same memory surface. The frame includes building the
// draw list from the scene, as the window does every drawn frame; the scene
// itself is not stepped (logic frames are not drawing).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BusyFight.hpp"
#include "platform/backend/sdl/SdlGraphics.hpp"
#include "platform/backend/sdl/SdlOffscreen.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "scenes/Scenes.hpp"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

struct Setup {
  eng::sdl::SdlGraphics graphics;
  std::unique_ptr<eng::sdl::SdlOffscreen> off;
  std::unique_ptr<eng::World> world;
  std::unique_ptr<Simulator> fight;
  bool ok = false;
  bool fightOk = false;

  Setup() {
    eng::Debug::SetEcho(false);
    std::string err;
    if (!eng::sdl::InitHeadlessSdl(&err) || !graphics.Init(std::string(DIGDUEL_SOURCE_DIR) + "/assets", &err)) {
      std::fprintf(stderr, "bench_render: %s\n", err.c_str());
      return;
    }
    off = std::make_unique<eng::sdl::SdlOffscreen>(graphics);
    if (!off->Open(kWidth, kHeight, &err)) {
      std::fprintf(stderr, "bench_render: %s\n", err.c_str());
      return;
    }
    eng::Screen::SetSize(kWidth, kHeight);
    RegisterAllScenes();
    world = std::make_unique<eng::World>(1);
    world->LoadSceneNow("Demo");
    world->StepFrames(60);  // particles under way, as in a screenshot
    off->DrawWorld(*world);  // art rasterised, text rendered: the caches are warm
    ok = true;
    BuildFight();
  }

  void BuildFight() {
    fight = std::make_unique<Simulator>(Simulator::Setup{1, 0, 0, std::nullopt});
    std::string err;
    if (!benchfight::BeginFight(*fight, err)) {
      std::fprintf(stderr, "bench_render: the fight: %s\n", err.c_str());
      return;
    }
    benchfight::Unleash(*fight);
    // Find the busiest frame of the next second, then step a fresh fight
    // (same seed, same frames) to it.
    int busiest = 0;
    size_t most = 0;
    for (int i = 1; i <= 60; ++i) {
      fight->Step();
      off->DrawWorld(fight->world());
      if (off->lastList().items.size() > most) most = off->lastList().items.size(), busiest = i;
    }
    fight = std::make_unique<Simulator>(Simulator::Setup{1, 0, 0, std::nullopt});
    if (!benchfight::BeginFight(*fight, err)) return;
    benchfight::Unleash(*fight);
    for (int i = 1; i <= busiest; ++i) fight->Step();
    off->DrawWorld(fight->world());
    eng::Debug::Take();
    fightFrame = busiest;
    fightOk = true;
  }
  int fightFrame = 0;
};

Setup& S() {
  static Setup s;
  return s;
}

// The demo's world (range 0) or the fight's (range 1); null when not set up.
eng::World* WorldOf(benchmark::State& state) {
  Setup& s = S();
  if (state.range(0) == 0) return s.ok ? s.world.get() : nullptr;
  if (s.fightOk) state.counters["after_frames"] = double(s.fightFrame);
  return s.fightOk ? &s.fight->world() : nullptr;
}

void BM_DrawnFrame(benchmark::State& state) {
  Setup& s = S();
  eng::World* w = WorldOf(state);
  if (!w) return state.SkipWithError("cannot set up the scene");
  for (auto _ : state) {
    s.off->DrawWorld(*w);
    benchmark::ClobberMemory();
  }
  // What one frame does, for the report.
  const auto before = s.off->painter().stats();
  s.off->DrawWorld(*w);
  const auto after = s.off->painter().stats();
  const eng::DrawList& list = s.off->lastList();
  state.counters["items"] = double(list.items.size());
  state.counters["triangles"] = double(list.indices.size() / 3);
  state.counters["geometry_calls"] = double(after.geometryCalls - before.geometryCalls);
  state.counters["cached_groups"] = double(after.groupCopies - before.groupCopies);
  state.counters["hidden_items"] = double(after.hiddenItems - before.hiddenItems);
  state.counters["mapped_items"] = double(after.mappedItems - before.mappedItems);
  state.counters["new_rasters"] = double(after.spriteRasters - before.spriteRasters + after.groupRenders -
                                         before.groupRenders + after.textRenders - before.textRenders);
}

// The baseline: every item of the frame as one opaque filled rectangle over
// its bounds, in its clip, in its colour.
void BM_PlainRectangles(benchmark::State& state) {
  Setup& s = S();
  eng::World* w = WorldOf(state);
  if (!w) return state.SkipWithError("cannot set up the scene");
  s.off->DrawWorld(*w);
  const eng::DrawList& list = s.off->lastList();
  struct Rect {
    SDL_Rect clip, r;
    SDL_Color c;
  };
  std::vector<Rect> rects;
  for (const eng::DrawItem& it : list.items) {
    glm::vec4 col = it.clearColor;
    if (it.kind == eng::DrawItem::Kind::Triangles)
      col = list.vertices[size_t(list.indices[size_t(it.firstIndex)])].color;
    else if (it.kind == eng::DrawItem::Kind::Text)
      col = list.texts[size_t(it.text)].color;
    auto b = [](float v) { return Uint8(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255.f)); };
    int x0 = int(std::floor(it.bounds.x)), y0 = int(std::floor(it.bounds.y));
    int x1 = int(std::ceil(it.bounds.z)), y1 = int(std::ceil(it.bounds.w));
    rects.push_back({{it.clip.x, it.clip.y, it.clip.w, it.clip.h}, {x0, y0, x1 - x0, y1 - y0},
                     {b(col.r), b(col.g), b(col.b), 255}});
  }
  SDL_Renderer* r = s.off->renderer();
  for (auto _ : state) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    for (const Rect& q : rects) {
      SDL_RenderSetClipRect(r, &q.clip);
      SDL_SetRenderDrawColor(r, q.c.r, q.c.g, q.c.b, 255);
      SDL_RenderFillRect(r, &q.r);
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
    benchmark::ClobberMemory();
  }
  state.counters["rectangles"] = double(rects.size());
}

}  // namespace

BENCHMARK(BM_PlainRectangles)
    ->Name("Demo/PlainRectangles")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawnFrame)->Name("Demo/Frame")->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainRectangles)
    ->Name("Fight/PlainRectangles")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawnFrame)
    ->Name("Fight/BusiestFrame")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
