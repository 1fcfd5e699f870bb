// The board's neighbour probe (from a cell centre, one unit, left, right, up
// or down) among the unit cubes of a 7 x 200 board, half full at random:
// our grid-indexed ray cast against Box2D's b2World::RayCast over the same
// cubes as static boxes. Target: ours at least 5 times faster.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/World.hpp"

#if __has_include(<box2d/box2d.h>)
#include <box2d/box2d.h>
// Set only when the header is found; without it the Box2D type, its benchmark and the agreement
// check drop out, and main prints that there is no baseline.
#define HAVE_BOX2D 1
#endif

namespace {

constexpr int kColumns = 7, kRows = 200;
constexpr int kCubeLayer = 9;

struct Probe {
  float x, y;    // cell centre
  float dx, dy;  // unit axis direction
};

// The fixed seed gives the same cubes and probes on each run with the same standard library. The
// draws share one generator, so a change in their order changes the board.
struct Board {
  std::vector<glm::vec2> cubes;  // cell positions: bottom centre of the cell
  std::vector<Probe> probes;
  Board() {
    std::mt19937 rng(20240611);
    std::bernoulli_distribution half(0.5);
    for (int y = 0; y < kRows; ++y)
      for (int x = -3; x <= 3; ++x)
        if (half(rng)) cubes.push_back({float(x), float(-y)});
    std::uniform_int_distribution<int> col(-3, 3), row(0, kRows - 1), dir(0, 3);
    const float dirs[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // 4096 is a power of two, which the benchmark loops need: they wrap their index with a mask of
    // size - 1.
    for (int i = 0; i < 4096; ++i) {
      const int d = dir(rng);
      // Cubes are placed by their bottom centre, so half a unit up is the cell centre. Column -2,
      // row 3 gives (-2, -2.5), in the cell that spans y from -3 to -2; a probe to the right meets
      // a neighbour's face at x = -1.5, after half a unit.
      probes.push_back({float(col(rng)), float(-row(rng)) + 0.5f, dirs[d][0], dirs[d][1]});
    }
  }
};

// Built on the first call and then shared, so both engines get the same cubes and the same probes.
const Board& TheBoard() {
  static Board b;
  return b;
}

struct Ours {
  // Must stay declared before physics, which is initialised from it.
  eng::World world{1};
  eng::Physics& physics = world.system<eng::Physics>();
  Ours() {
    for (auto& c : TheBoard().cubes) {
      auto* o = world.CreateObject("cube");
      o->layer = kCubeLayer;
      o->transform().SetPosition({c.x, c.y, 0.f});
      // The half-unit offset makes the box cover c.y to c.y + 1, the same square as the Box2D
      // body.
      o->AddComponent<eng::BoxCollider>(glm::vec3(1.f), glm::vec3(0.f, 0.5f, 0.f));
    }
    world.Step();
  }
  bool Cast(const Probe& p, eng::RaycastHit& hit) {
    return physics.Raycast({p.x, p.y, 0.f}, {p.dx, p.dy, 0.f}, 1.f, 1u << kCubeLayer, hit);
  }
};

#ifdef HAVE_BOX2D
// Box2D may report fixtures in any order along the ray. As each report clips the ray, the last one
// stored is the nearest.
struct Closest : b2RayCastCallback {
  b2Fixture* fixture = nullptr;
  b2Vec2 point{0, 0};
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float fraction) override {
    fixture = f;
    point = p;
    return fraction;  // clip the ray: only nearer hits are reported after this
  }
};

struct Box2D {
  b2World world{b2Vec2(0.f, 0.f)};
  Box2D() {
    b2PolygonShape box;
    // SetAsBox takes half extents, so this is a 1 x 1 box.
    box.SetAsBox(0.5f, 0.5f);
    for (auto& c : TheBoard().cubes) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(c.x, c.y + 0.5f);
      world.CreateBody(&def)->CreateFixture(&box, 0.f);
    }
  }
  bool Cast(const Probe& p, Closest& cb) {
    // A miss calls no callback, so the old fixture must be cleared first. The point keeps its last
    // value and means something only when Cast returns true.
    cb.fixture = nullptr;
    world.RayCast(&cb, b2Vec2(p.x, p.y), b2Vec2(p.x + p.dx, p.y + p.dy));
    return cb.fixture != nullptr;
  }
};
#endif

void BM_NeighbourProbe_Ours(benchmark::State& state) {
  Ours ours;
  const auto& probes = TheBoard().probes;
  eng::RaycastHit hit;
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    hits += ours.Cast(probes[i], hit);
    // Wraps without a division: 4095 + 1 = 4096, and 4096 & 4095 = 0.
    i = (i + 1) & (probes.size() - 1);
    benchmark::DoNotOptimize(hit.distance);
  }
  state.counters["hit rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_NeighbourProbe_Ours);

#ifdef HAVE_BOX2D
void BM_NeighbourProbe_Box2D(benchmark::State& state) {
  Box2D b2;
  const auto& probes = TheBoard().probes;
  Closest cb;
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    hits += b2.Cast(probes[i], cb);
    i = (i + 1) & (probes.size() - 1);
    benchmark::DoNotOptimize(cb.point);
  }
  state.counters["hit rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_NeighbourProbe_Box2D);

// Both must answer every probe alike, or the timing compares nothing.
bool SameAnswers() {
  Ours ours;
  Box2D b2;
  eng::RaycastHit hit;
  Closest cb;
  int differ = 0;
  for (const auto& p : TheBoard().probes) {
    const bool a = ours.Cast(p, hit), b = b2.Cast(p, cb);
    // Hit points are compared only when both engines hit; 1e-4 of a unit allows for float
    // rounding.
    if (a != b || (a && (std::abs(hit.point.x - cb.point.x) > 1e-4f || std::abs(hit.point.y - cb.point.y) > 1e-4f)))
      ++differ;
  }
  if (differ) std::fprintf(stderr, "bench_physics: %d of %zu probes differ from Box2D\n", differ,
                           TheBoard().probes.size());
  return differ == 0;
}
#endif

// Prints as the console reporter does and keeps each benchmark's time by function name, for the
// ratio main works out.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // With --benchmark_repetitions the median of each is compared.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      const std::string name = r.run_name.function_name;
      if (r.run_type == Run::RT_Aggregate) {
        if (r.aggregate_name == "median") median[name] = r.GetAdjustedRealTime();
      } else {
        // Each repetition overwrites the one before; Finalize then puts the median in its place if
        // there is one.
        ns[name] = r.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    for (auto& [name, t] : median) ns[name] = t;
    ConsoleReporter::Finalize();
  }
  std::map<std::string, double> median;
  std::map<std::string, double> ns;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
#ifdef HAVE_BOX2D
  // Runs before any timing, and a mismatch ends the program with status 1.
  if (!SameAnswers()) return 1;
#endif
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto ours = reporter.ns.find("BM_NeighbourProbe_Ours");
  const auto box2d = reporter.ns.find("BM_NeighbourProbe_Box2D");
  // Either name can be absent, for instance when a filter on the command line leaves one benchmark
  // out.
  if (ours != reporter.ns.end() && box2d != reporter.ns.end() && ours->second > 0) {
    // Above 1 means ours is faster: 50 ns against 10 ns gives 5.00x, which just meets the target.
    // A missed target is only printed; the exit status stays 0.
    const double ratio = box2d->second / ours->second;
    std::printf("neighbour probe: ours %.1f ns, Box2D %.1f ns, Box2D / ours = %.2fx (target 5x: %s)\n",
                ours->second, box2d->second, ratio, ratio >= 5.0 ? "met" : "NOT met");
  } else {
    std::printf("neighbour probe: Box2D baseline not available in this build\n");
  }
  return 0;
}
