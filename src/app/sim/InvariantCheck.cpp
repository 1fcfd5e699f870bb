#include "app/sim/InvariantCheck.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/sim/Simulator.hpp"
#include "app/sim/StateDump.hpp"
#include "battle/UIDragon.hpp"
#include "board/CreatCubeLevel.hpp"
#include "board/CubeBase.hpp"
#include "core/MainParameter.hpp"
#include "platform/scene/World.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/tween/Tweens.hpp"
#include "player/CharactorControl.hpp"
#include "player/PlayerMove.hpp"
#include "player/RayRode.hpp"
#include "progress/GameLevelState.hpp"
#include "progress/WriteInfo.hpp"

namespace {

// A position this close to a whole number is on it (the game snaps cubes to
// rows exactly; the slack only absorbs float noise).
constexpr float kOnGrid = 1e-3f;

bool Whole(float v) { return std::fabs(v - std::nearbyint(v)) <= kOnGrid; }

std::string At(float x, float y) {
  char b[64];
  std::snprintf(b, sizeof b, "(%.3f, %.3f)", x, y);
  return b;
}

// A cube at rest: settled in its cell, not shaking, not falling or settling
// into a row (its fall routine still runs until it stands in its row), not
// being judged or cleared (a cleared cube may still be on its way down).
bool AtRest(const CubeBase& c) {
  return c.stateMy == CubeState::static_My && !c.IsShaking() && !c.IsCoroutineRunning(CubeBase::kMoveRoutine);
}

}  // namespace

void InvariantCheck::ActiveCubes(eng::World& w) {
  if (gathered_) return;
  // The generator is looked for once per scene: a search of every component
  // each frame would cost more than the checks.
  if (!generator_ || generatorScene_ != w.sceneName()) {
    generator_ = eng::Ref<CreatCubeLevel>(w.FindObjectOfType<CreatCubeLevel>(true));
    generatorScene_ = w.sceneName();
  }
  cubes_.clear();
  if (CreatCubeLevel* gen = generator_.get())
    for (auto& r : gen->cubeParentList)
      if (CubeBase* c = r.get(); c && c->gameObject().activeInHierarchy()) cubes_.push_back({c, c->pos()});
}

std::string InvariantCheck::Describe(const CubeBase& c) {
  const glm::vec3 p = c.pos();
  return std::string(StateDump::KindName(c.colorMy)) + " cube " + StateDump::StateName(c.stateMy) + " at " +
         At(p.x, p.y);
}

void InvariantCheck::Report(int64_t frame, const std::string& rule, const std::string& object,
                            const std::string& what) {
  ++count_;
  if (faults_.size() < kKept) faults_.push_back({frame, rule, object, what});
}

void InvariantCheck::Once(int64_t frame, const std::string& rule, const void* who, int use,
                          const std::string& object, const std::string& what) {
  if (!told_.insert({rule, {who, use}}).second) return;
  Report(frame, rule, object, what);
}

std::vector<std::string> InvariantCheck::Lines() const {
  std::vector<std::string> out;
  for (const Fault& f : faults_) {
    nlohmann::ordered_json j;
    j["invariant"] = f.rule;
    j["frame"] = f.frame;
    j["object"] = f.object;
    j["what"] = f.what;
    out.push_back(j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  }
  return out;
}

void InvariantCheck::Check(eng::World& w) {
  // The cubes are gathered once for both checks.
  ActiveCubes(w);
  gathered_ = true;
  CheckCubes(w);
  CheckCharacter(w);
  gathered_ = false;
}

void InvariantCheck::CheckCubes(eng::World& w) {
  const int64_t frame = w.clock.frameCount;
  ActiveCubes(w);
  // Each column bottom to top: cubes in one cell, or overlapping, are neighbours there.
  std::vector<Placed> columns[grid::kColumns];
  for (const Placed& c : cubes_) {
    const long x = std::lround(c.at.x);
    if (x >= -3 && x <= 3) columns[x + 3].push_back(c);
    // The state first: asking for the fall routine searches every routine,
    // so it is asked only of a cube that would break a rule.
    if (c.cube->stateMy != CubeState::static_My) continue;
    if ((!Whole(c.at.x) || !Whole(c.at.y) || x < -3 || x > 3) && AtRest(*c.cube))
      Once(frame, "cube off grid", c.cube, c.cube->useCount, Describe(*c.cube),
           "a cube at rest stands between cells or outside the columns -3 to 3");
  }
  for (auto& list : columns) {
    std::stable_sort(list.begin(), list.end(), [](const Placed& a, const Placed& b) { return a.at.y < b.at.y; });
    for (size_t i = 1; i < list.size(); ++i) {
      CubeBase* a = list[i - 1].cube;
      CubeBase* b = list[i].cube;
      const float dy = list[i].at.y - list[i - 1].at.y;
      if (dy > 0.5f) continue;
      if (dy <= kOnGrid && Whole(list[i].at.y) && a->stateMy == CubeState::static_My &&
          b->stateMy == CubeState::static_My && AtRest(*a) && AtRest(*b)) {
        Once(frame, "cubes share a cell", b, b->useCount, Describe(*b) + " and " + Describe(*a),
             "two cubes at rest in one cell");
        continue;
      }
      // Whatever their states, two cubes of one column never overlap by half
      // a cell or more: a falling cube stops on the one below it. A cube
      // being cleared is leaving the board (it may have been marked for its
      // chain clear on its way down) and is passed over.
      if (a->stateMy == CubeState::destroy_My || b->stateMy == CubeState::destroy_My) continue;
      Once(frame, "cubes overlap", b, b->useCount, Describe(*b) + " and " + Describe(*a),
           "two cubes of one column overlap by half a cell or more");
    }
  }
}

void InvariantCheck::CheckCharacter(eng::World& w) {
  ActiveCubes(w);
  const int64_t frame = w.clock.frameCount;
  const double now = w.clock.time;
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  MainParameter* hub = MainParameter::parameterInstance.get();
  UIDragon* ui = UIDragon::uiDragonInstance.get();
  const bool mask = ui && ui->mask_Star && ui->mask_Star->activeInHierarchy();
  // Alive and in play: the run is on, or the start mask waits for its tap
  // (at the start and after the revival). A dead character, and one whose
  // level has ended, is left alone.
  const bool inPlay = pm && pm->gameObject().activeInHierarchy() && hub && (hub->gameStateOpen || mask) &&
                      w.pendingScene().empty();
  if (!inPlay) {
    unsupportedSince_ = searchSince_ = movingSince_ = -1;
    return;
  }
  const glm::vec3 p = pm->transform().position();
  const std::string who = "character at " + At(p.x, p.y);

  // At rest over nothing.
  CharactorControl* cc = pm->charaControlMy.get();
  bool resting = pm->stateMy == CubeState::static_My && !(cc && cc->Jumping());
  bool supported = false;
  if (resting)
    for (const Placed& c : cubes_) {
      if (c.cube->colorMy == COLOR_TYPE::Air) continue;  // a skill cube is collected, not stood on
      const glm::vec3 q = c.at;
      if (std::fabs(q.x - p.x) < 0.5f && std::fabs(q.y + 1.f - p.y) < 0.5f) {
        supported = true;
        break;
      }
    }
  // The routines are asked last, as above.
  if (resting && !supported)
    resting = !pm->IsCoroutineRunning("CubeMoveFunc") && !pm->IsCoroutineRunning("CubeMoveLeft_RightFunc");
  if (resting && !supported) {
    if (unsupportedSince_ < 0) unsupportedSince_ = now;
    if (now - unsupportedSince_ > kUnsupportedSeconds)
      Once(frame, "character in the air", pm, 0, who, "the character is at rest with nothing under its feet");
  } else {
    unsupportedSince_ = -1;
  }

  // A route search waiting, and the character on the move, for too long.
  RayRode* rr = pm->rayrodeMy.get();
  if (rr && rr->reMoveBool) {
    if (searchSince_ < 0) searchSince_ = now;
    if (now - searchSince_ > kRestBoundSeconds)
      Once(frame, "route search waits", rr, 0, who, "a route search has waited 10 s for the character to come to rest");
  } else {
    searchSince_ = -1;
  }
  if (!(RayRode::over_X && RayRode::over_Y && RayRode::over_Jump)) {
    if (movingSince_ < 0) movingSince_ = now;
    if (now - movingSince_ > kRestBoundSeconds)
      Once(frame, "character never at rest", pm, 0, who,
           std::string("the character has not come to rest in 10 s (") + (RayRode::over_X ? "" : "walking ") +
               (RayRode::over_Y ? "" : "falling ") + (RayRode::over_Jump ? "" : "jumping ") + "unfinished)");
  } else {
    movingSince_ = -1;
  }
}

void InvariantCheck::NoteRoundStart(eng::World& w, int round, const std::string& path) {
  Counts now;
  now.objects = w.objectCount();
  if (CreatCubeLevel* gen = w.FindObjectOfType<CreatCubeLevel>(true)) now.cubes = gen->cubeParentList.size();
  if (auto* tw = w.findSystem<eng::Tweens>()) now.tweens = size_t(tw->liveTweens() + tw->liveSequences());
  now.routines = w.routineCount();
  if (round <= 1) return;
  auto [it, fresh] = baseline_.emplace(path, now);
  if (fresh) return;
  const Counts& was = it->second;
  const struct {
    const char* name;
    size_t then, now;
  } rows[] = {{"objects", was.objects, now.objects},
              {"pooled cubes", was.cubes, now.cubes},
              {"tweens", was.tweens, now.tweens},
              {"timed routines", was.routines, now.routines}};
  for (const auto& r : rows)
    if (r.now > r.then)
      Report(w.clock.frameCount, "leak", "round " + std::to_string(round) + " " + path,
             std::string(r.name) + " at the round's start grew from " + std::to_string(r.then) + " to " +
                 std::to_string(r.now));
}

void InvariantCheck::CheckSaves(const GameLevelState& expected, int64_t frame) {
  Simulator::Setup setup;
  setup.scene = "Map";
  setup.levelGiven = false;
  Simulator map(setup);
  std::string error;
  if (!map.Begin(error)) {
    Report(frame, "save unloadable", "the level map", error);
    return;
  }
  map.Step();
  // The loader keeps a file it cannot read aside under this suffix.
  const std::string dir = eng::Storage::DataDir();
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (name.ends_with(WriteInfo::kUnreadableSuffix))
      Report(frame, "save unreadable", name, "a save file was kept aside as unreadable");
  }
  WriteInfo* save = WriteInfo::writeInfoInstance.get();
  if (!save) {
    Report(frame, "save unloadable", "the level map", "no save loader (WriteInfo) in the map");
    return;
  }
  for (const std::string& n : save->playerNotices()) Report(frame, "save notice", "the level map", n);
  const GameLevelState& got = save->gameLevelStatus;
  auto differs = [&](const char* what, const std::string& was, const std::string& is) {
    Report(frame, "save differs", std::string("GameLevelFile.json ") + what,
           "the run ended with " + was + ", the saves load " + is);
  };
  auto bools = [](const auto& a) {
    std::string s;
    for (bool b : a) s += b ? '1' : '0';
    return s;
  };
  auto ints = [](const auto& a) {
    std::string s;
    for (int v : a) s += (s.empty() ? "" : ",") + std::to_string(v);
    return s;
  };
  if (got.coinNum != expected.coinNum)
    differs("coinNum", std::to_string(expected.coinNum), std::to_string(got.coinNum));
  if (got.levelOpenArr != expected.levelOpenArr)
    differs("levelOpenArr", bools(expected.levelOpenArr), bools(got.levelOpenArr));
  if (got.openCoinBoxArr != expected.openCoinBoxArr)
    differs("openCoinBoxArr", bools(expected.openCoinBoxArr), bools(got.openCoinBoxArr));
  if (got.getCoinBoxArr != expected.getCoinBoxArr)
    differs("getCoinBoxArr", bools(expected.getCoinBoxArr), bools(got.getCoinBoxArr));
  if (got.bossLevelStarArr != expected.bossLevelStarArr)
    differs("bossLevelStarArr", ints(expected.bossLevelStarArr), ints(got.bossLevelStarArr));
}
