// What the board area shows during long greedy-bot runs, frame by frame:
// no group left without support stays in view longer than its shake, and no
// cube disappears in view unless it was cleared (drilled, broken, cleared in
// a chain, collected, or it landed on the character). The rules that judge
// only cubes near the character and take back cubes far above it are right;
// the framing must keep what they leave out of sight.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "app/sim/GreedyBot.hpp"
#include "app/sim/SimDataDir.hpp"
#include "app/sim/Simulator.hpp"
#include "battle/UIDragon.hpp"
#include "board/CreatCubeLevel.hpp"
#include "board/CubeBase.hpp"
#include "core/MainParameter.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Debug.hpp"
#include "player/PlayerMove.hpp"
#include "scenes/Scenes.hpp"

namespace {

// A group shakes for a second before it falls (0.8 s when it lands on a
// shaking one); a little more for the frames around it.
constexpr int kShakeFrames = 72;
// The pool takes back cubes further than this above the character.
constexpr float kRecycleAbove = 7.f;

struct View {
  float bottom = 0, top = 0;
  // A cell from y to y + 1 shows in the board area.
  bool Shows(float y) const { return y + 1.f > bottom + 0.05f && y < top - 0.05f; }
};

View BoardView(eng::World& w) {
  eng::Camera* c = eng::Camera::main(w);
  const float y = c->transform().position().y;
  return {y - c->orthographicSize, y + c->orthographicSize};
}

bool Resting(const CubeBase* c) {
  return c->gameObject().activeInHierarchy() &&
         (c->stateMy == CubeState::static_My || c->stateMy == CubeState::Rockdown);
}

int Row(float y) { return int(std::lround(y)); }

class VisibleBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!eng::World::HasScene("Game")) RegisterAllScenes();
    eng::Debug::SetEcho(false);
  }
  void TearDown() override { eng::Screen::SetSize(1080, 1920); }

  // Runs the greedy bot for the given game time on a window of the given
  // size and returns what went wrong in view, one line per fault (at most a few).
  std::vector<std::string> Run(uint64_t seed, glm::ivec2 window, double seconds, double* depth) {
    eng::Screen::SetSize(window.x, window.y);
    SimDataDir saves("");
    Simulator sim({seed, 0, 0, std::nullopt});
    std::string error;
    EXPECT_TRUE(sim.Begin(error)) << error;
    CreatCubeLevel* gen = sim.Generator();
    if (!gen) return {"no generator"};
    // A boss that does not fall, so that the run goes on as long as asked.
    sim.Step();
    if (UIDragon* ui = UIDragon::uiDragonInstance.get()) ui->bloodBossNow = ui->bloodBossMax = 1000000000;
    bool hit = false;
    MainParameter::parameterInstance->cubeHitPlayer.Connect(nullptr, [&hit] { hit = true; });

    struct Seen {
      int use;
      glm::vec2 pos;
    };
    std::map<const CubeBase*, Seen> shown;        // in view at the end of the last frame
    std::map<std::pair<const CubeBase*, int>, int> unheld;  // frames in view without support, running
    std::vector<std::string> faults;
    glm::vec2 playerBefore = Simulator::Player()->pos2();
    auto fault = [&](const std::string& what) {
      if (faults.size() < 5) faults.push_back("frame " + std::to_string(sim.world().clock.frameCount) + ": " + what);
    };
    GreedyBot bot;
    const int64_t frames = int64_t(seconds * 60.0);
    for (int64_t f = 0; f < frames && !sim.Won() && !sim.Lost(); ++f) {
      bot.Think(sim);
      hit = false;
      sim.Step();
      const View view = BoardView(sim.world());
      const glm::vec2 player = Simulator::Player()->pos2();

      // Cubes that were in view: gone only by a clear.
      for (const auto& [cube, seen] : shown) {
        std::ostringstream at;
        at << "cube at (" << seen.pos.x << ", " << seen.pos.y << ") kind " << ToInt(cube->colorMy);
        if (cube->useCount != seen.use) {
          // Taken back by the pool in this frame: only cubes far above are.
          if (seen.pos.y - playerBefore.y > kRecycleAbove - 0.1f) fault(at.str() + " was taken back by the pool in view");
        } else if (!cube->gameObject().activeInHierarchy()) {
          const bool cleared = cube->stateMy == CubeState::destroy_My;
          const bool landed = hit && glm::distance(seen.pos, playerBefore) < 1.5f;
          if (!cleared && !landed) fault(at.str() + " vanished in view without a clear");
        } else if (glm::distance(cube->pos2(), seen.pos) > 1.5f) {
          fault(at.str() + " jumped to (" + std::to_string(cube->pos2().x) + ", " + std::to_string(cube->pos2().y) + ")");
        }
      }

      // Resting cubes by cell, and their groups of one kind.
      std::map<std::pair<int, int>, CubeBase*> cells, all;
      shown.clear();
      for (auto& r : gen->cubeParentList) {
        CubeBase* c = r.get();
        if (!c || !c->gameObject().activeInHierarchy()) continue;
        if (view.Shows(c->pos().y)) shown[c] = {c->useCount, c->pos2()};
        if (Resting(c)) cells[{Row(c->pos().x), Row(c->pos().y)}] = c;
        all[{Row(c->pos().x), Row(c->pos().y)}] = c;
      }
      std::map<const CubeBase*, bool> visited;
      std::map<std::pair<const CubeBase*, int>, int> stillUnheld;
      for (const auto& [cell, start] : cells) {
        if (visited[start]) continue;
        std::vector<std::pair<int, int>> group{cell}, todo{cell};
        visited[start] = true;
        while (!todo.empty()) {
          auto [x, y] = todo.back();
          todo.pop_back();
          for (auto d : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            auto it = cells.find({x + d.first, y + d.second});
            if (it == cells.end() || visited[it->second] || it->second->colorMy != start->colorMy) continue;
            visited[it->second] = true;
            group.push_back(it->first);
            todo.push_back(it->first);
          }
        }
        // As the fall rules judge it: held when a member stands on a resting
        // cube of another kind. Below the view's bottom edge nothing can be
        // told. A group on a cube that shakes or flashes before its clear
        // shakes as long as that one does, by the rules; its own shake is
        // timed from when it stands on nothing of the kind.
        bool inView = false, held = false, waits = false;
        for (auto [x, y] : group) {
          inView = inView || view.Shows(float(y));
          if (float(y - 1) < view.bottom + 0.05f) held = true;
          auto below = all.find({x, y - 1});
          if (below == all.end()) continue;
          const CubeBase* b = below->second;
          if (b->stateMy == CubeState::static_My && b->colorMy != start->colorMy) held = true;
          if (b->stateMy == CubeState::Rockdown || b->stateMy == CubeState::destroy_My) waits = true;
        }
        if (!inView || held || waits) continue;
        for (auto [x, y] : group) {
          const CubeBase* c = cells[{x, y}];
          const auto key = std::pair{c, c->useCount};
          const int n = (unheld.count(key) ? unheld[key] : 0) + 1;
          stillUnheld[key] = n;
          if (n == kShakeFrames + 1)
            fault("a group of " + std::to_string(group.size()) + " of kind " + std::to_string(ToInt(start->colorMy)) +
                  " at (" + std::to_string(x) + ", " + std::to_string(y) + ") has stood in view without support for " +
                  std::to_string(kShakeFrames) + " frames (state " + std::to_string(int(c->stateMy)) + ", player at " +
                  std::to_string(player.y) + ")");
        }
      }
      unheld.swap(stillUnheld);
      playerBefore = player;
    }
    if (depth) *depth = sim.depth();
    return faults;
  }
};

std::string Lines(const std::vector<std::string>& v) {
  std::string s;
  for (auto& l : v) s += l + "\n";
  return s;
}

// The tallest phone shape shows the most rows, above and below.
TEST_F(VisibleBoard, AFourMinuteGreedyRunOnATallPhoneShowsNothingHangingOrVanishing) {
  double depth = 0;
  auto faults = Run(1, {1080, 2340}, 240.0, &depth);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
  EXPECT_GT(depth, 200.0) << "the run went deep";
}

TEST_F(VisibleBoard, TwoMinuteGreedyRunsOnTheDefaultWindowShowNothingHangingOrVanishing) {
  for (uint64_t seed : {2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto faults = Run(seed, {540, 960}, 120.0, nullptr);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
  }
}

}  // namespace
