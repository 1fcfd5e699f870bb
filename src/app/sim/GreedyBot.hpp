#pragma once
// Plays like a player who always takes the best-looking cube in reach: when
// the character is at rest and the tap debounce allows, it taps a reachable
// cube that makes progress. A skill or hammer cube it can reach without
// climbing comes first (it fires at the boss), then going down, then large
// groups; with the spikes close above, going down is all that counts. A cell
// under cubes that are shaking or falling is avoided. A tap that led nowhere
// is not repeated until the character has moved.
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/sim/SimBot.hpp"
#include "platform/scene/Ref.hpp"

class CubeBase;

class GreedyBot : public SimBot {
 public:
  void Think(Simulator& sim) override;

  struct Choice {
    glm::ivec2 cube{0};
    double score = 0;
  };
  // The best target on the board as it stands now, if any.
  bool Choose(Choice& out);

 private:
  using Cell = std::pair<int, int>;
  void Snapshot();
  bool Best(Choice& out) const;
  CubeBase* At(int x, int y) const;
  bool Solid(int x, int y) const;  // a cube other than a skill cube
  bool Empty(int x, int y) const;  // no cube, or a skill cube
  int GroupSize(int x, int y) const;
  bool Danger(int x, int y) const;  // something unsettled above this cell
  std::map<Cell, int> Reachable(glm::ivec2 from) const;  // standing cells and their walking cost

  // The cubes around the character, row by row from yLow_ up, seven a row.
  std::vector<CubeBase*> board_;
  int yLow_ = 0, rows_ = 0;
  glm::ivec2 player_{0};
  float spikesAbove_ = 1e9f;  // the spike row's height above the character
  std::set<Cell> failed_;
  glm::ivec2 failedFrom_{1000};
  int64_t lastTap_ = -1000;
  Cell lastTarget_{0, 0};
  eng::Ref<CubeBase> lastTargetCube_;
  glm::vec2 lastTapFromPos_{0.f};
  int lastTargetHits_ = 0;
};
