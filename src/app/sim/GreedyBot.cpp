#include "app/sim/GreedyBot.hpp"

#include <cmath>
#include <deque>

#include "app/sim/Simulator.hpp"
#include "battle/UIDragon.hpp"
#include "board/CreatCubeLevel.hpp"
#include "board/CubeBase.hpp"
#include "core/MainParameter.hpp"
#include "player/CharactorControl.hpp"
#include "player/MoveControl.hpp"
#include "player/PlayerMove.hpp"
#include "player/RayRode.hpp"

namespace {
// How far the bot looks: rows above and below the character.
constexpr int kLookUp = 3;
constexpr int kLookDown = 12;
// A drop is followed this far down, as the route finder does.
constexpr int kMaxDrop = 20;
// Frames after a tap before the next: the debounce is 0.3 s.
constexpr int64_t kTapGap = 19;
// Spikes nearer above the character than this (units) make it hurry down.
constexpr float kSpikesNear = 3.5f;
}  // namespace

void GreedyBot::Snapshot() {
  PlayerMove* pm = Simulator::Player();
  glm::vec3 p = pm->transform().position();
  spikesAbove_ = 1e9f;
  if (UIDragon* ui = UIDragon::uiDragonInstance.get(); ui && ui->stabParentObj)
    spikesAbove_ = ui->stabParentObj->transform().position().y - p.y;
  player_ = {int(std::lround(p.x)), int(std::lround(p.y))};
  yLow_ = player_.y - kLookDown - kMaxDrop;
  rows_ = kLookDown + kMaxDrop + kLookUp + 7;
  board_.assign(size_t(rows_) * 7, nullptr);
  CreatCubeLevel* gen = eng::W().FindObjectOfType<CreatCubeLevel>(true);
  if (!gen) return;
  for (auto& r : gen->cubeParentList) {
    CubeBase* c = r.get();
    if (!c || !c->gameObject().activeInHierarchy()) continue;
    glm::vec3 q = c->transform().position();
    int x = int(std::lround(q.x)), y = int(std::lround(q.y));
    if (x < -3 || x > 3 || y < yLow_ || y >= yLow_ + rows_) continue;
    board_[size_t(y - yLow_) * 7 + size_t(x + 3)] = c;
  }
}

CubeBase* GreedyBot::At(int x, int y) const {
  if (x < -3 || x > 3 || y < yLow_ || y >= yLow_ + rows_) return nullptr;
  return board_[size_t(y - yLow_) * 7 + size_t(x + 3)];
}

bool GreedyBot::Solid(int x, int y) const {
  CubeBase* c = At(x, y);
  return c && c->colorMy != COLOR_TYPE::Air;
}

bool GreedyBot::Empty(int x, int y) const { return !Solid(x, y); }

int GreedyBot::GroupSize(int x, int y) const {
  CubeBase* start = At(x, y);
  if (!start) return 0;
  std::set<Cell> seen{{x, y}};
  std::deque<Cell> todo{{x, y}};
  while (!todo.empty()) {
    auto [cx, cy] = todo.front();
    todo.pop_front();
    const Cell next[] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
    for (const Cell& n : next) {
      CubeBase* c = At(n.first, n.second);
      if (!c || seen.count(n) || c->colorMy != start->colorMy || c->stateMy != CubeState::static_My) continue;
      // A locked neighbour of the drilled cube is not joined.
      if (c->lockedObj && cx == x && cy == y) continue;
      seen.insert(n);
      todo.push_back(n);
    }
  }
  return int(seen.size());
}

bool GreedyBot::Danger(int x, int y) const {
  for (int dy = 1; dy <= 6; ++dy)
    if (CubeBase* c = At(x, y + dy); c && c->stateMy != CubeState::static_My) return true;
  return false;
}

std::map<GreedyBot::Cell, int> GreedyBot::Reachable(glm::ivec2 from) const {
  // Where the character can stand: walks along a floor, drops off an edge to
  // the first cube below, climbs one cell onto a neighbour.
  std::map<Cell, int> cost{{{from.x, from.y}, 0}};
  std::deque<Cell> todo{{from.x, from.y}};
  auto land = [&](int x, int y) -> int {  // the row a drop from (x, y) ends on, or a very low value
    for (int d = 0; d < kMaxDrop; ++d)
      if (Solid(x, y - d - 1)) return y - d;
    return -1000000;
  };
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop_front();
    const int c = cost[{x, y}];
    if (y < from.y - kLookDown) continue;
    for (int s : {-1, 1}) {
      const int nx = x + s;
      if (nx < -3 || nx > 3) continue;
      std::vector<Cell> next;
      if (Empty(nx, y)) {
        int ly = land(nx, y);
        if (ly > -1000000) next.push_back({nx, ly});
      } else if (Empty(x, y + 1) && !At(x, y + 1) && Empty(nx, y + 1) && y + 1 <= from.y + kLookUp) {
        next.push_back({nx, y + 1});  // a climb; a skill cube above the character blocks it
      }
      for (const Cell& n : next)
        if (!cost.count(n)) {
          cost[n] = c + 1 + std::abs(n.second - y);
          todo.push_back(n);
        }
    }
  }
  return cost;
}

bool GreedyBot::Choose(Choice& out) {
  if (!Simulator::Player()) return false;
  Snapshot();
  return Best(out);
}

bool GreedyBot::Best(Choice& out) const {
  const auto stand = Reachable(player_);
  // Spikes close above: going down is all that counts, standing is deadly.
  const bool hurry = spikesAbove_ < kSpikesNear;
  const double downWeight = hurry ? 12.0 : 4.0;
  bool found = false;
  auto offer = [&](Cell t, double score) {
    if (!found || score > out.score) {
      out.cube = {t.first, t.second};
      out.score = score;
      found = true;
    }
  };
  for (const auto& [cell, walk] : stand) {
    auto [sx, sy] = cell;
    const bool here = sx == player_.x && sy == player_.y;
    // A skill or hammer cube where the character would come to stand: a tap
    // on it takes the character into it, which fires it at the boss. Worth a
    // detour, not a climb.
    if (CubeBase* c = At(sx, sy); c && c->colorMy == COLOR_TYPE::Air && sy <= player_.y && !failed_.count(cell))
      offer(cell, 30.0 + (player_.y - sy) * downWeight - walk * 0.6 - (Danger(sx, sy) ? 60.0 : 0.0));
    // The cubes a character standing here can drill: below, left, right.
    const Cell targets[] = {{sx, sy - 1}, {sx - 1, sy}, {sx + 1, sy}};
    for (const Cell& t : targets) {
      CubeBase* c = At(t.first, t.second);
      if (!c || c->stateMy != CubeState::static_My || failed_.count(t)) continue;
      const int down = player_.y - t.second;
      if (c->colorMy == COLOR_TYPE::Air) {
        if (t.second <= player_.y) offer(t, 30.0 + down * downWeight - walk * 0.6 - (Danger(sx, sy) ? 60.0 : 0.0));
        continue;
      }
      if (c->lockedObj) continue;
      const bool stone = c->colorMy == COLOR_TYPE::Stone;
      const int group = stone ? 1 : GroupSize(t.first, t.second);
      double score = down * downWeight + (stone ? 0.5 : group * (hurry ? 0.5 : 3.0)) - walk * (hurry ? 3.0 : 0.6);
      if (t.second < sy) score += 2.0;  // drilling down moves the character on
      if (Danger(sx, sy)) score -= 60.0;
      if (here) score += hurry ? 2.0 : 1.0;  // no walk: nothing can go wrong on the way
      if (hurry && stone && t.second < sy) score -= 8.0;  // three hits under sinking spikes
      offer(t, score);
    }
  }
  return found;
}

void GreedyBot::Think(Simulator& sim) {
  const int64_t frame = sim.runner().nextFrame();
  if (WaitingForStart(sim, frame)) return;
  PlayerMove* pm = Simulator::Player();
  if (!pm || pm->isSwoon || pm->stateMy != CubeState::static_My || pm->rodeOver) return;
  if (!RayRode::over_X || !RayRode::over_Y || !RayRode::over_Jump) return;
  if (auto* rr = pm->rayrodeMy.get(); rr && rr->reMoveBool) return;
  if (auto* mc = pm->GetComponent<MoveControl>(); mc && !mc->clickWaitOK) return;
  // A down attack or a jump started on the last frame (a route's drill made on
  // arrival, say): a down attack tapped now would be refused and the tap lost.
  if (auto* cc = pm->charaControlMy.get(); cc && !cc->AtkOver) return;
  if (frame - lastTap_ < kTapGap) return;

  Snapshot();
  glm::vec3 p = pm->transform().position();
  // Once the character stands somewhere else, every cube is worth a new try.
  if (player_ != failedFrom_) {
    failed_.clear();
    failedFrom_ = player_;
  }
  // The last tap led nowhere if the character has not moved and the cube it
  // tapped is still in its cell untouched (a stone that lost a hit was
  // drilled). Another cube that has fallen into the cell since is a new target.
  if (lastTap_ > 0 && glm::distance(glm::vec2(p.x, p.y), lastTapFromPos_) < 0.2f)
    if (CubeBase* t = At(lastTarget_.first, lastTarget_.second);
        t && t == lastTargetCube_.get() && t->stoneHitNum == lastTargetHits_)
      failed_.insert(lastTarget_);

  Choice best;
  if (!Best(best)) return;
  SimCommand cell;
  cell.op = SimOp::Cell;
  cell.x = best.cube.x;
  cell.y = best.cube.y;
  Input(sim, cell);
  lastTap_ = frame;
  lastTarget_ = {best.cube.x, best.cube.y};
  lastTapFromPos_ = {p.x, p.y};
  lastTargetCube_ = At(best.cube.x, best.cube.y);
  lastTargetHits_ = lastTargetCube_->stoneHitNum;
}
