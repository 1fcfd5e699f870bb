#pragma once
// Rules the running game must never break, checked after every frame while a
// bot plays: cubes at rest stand in whole cells, one to a cell; the character
// never stays at rest over nothing; the character always comes to rest, so a
// route search never waits for ever. Each broken rule is a fault with the
// frame, the object and what is wrong, told once per object and rule.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Ref.hpp"

namespace eng {
class World;
}
class CubeBase;
class CreatCubeLevel;
class GameLevelState;

class InvariantCheck {
 public:
  struct Fault {
    int64_t frame = 0;
    std::string rule;    // a short name: "cube off grid", "cubes share a cell", ...
    std::string object;  // the object and where it is
    std::string what;    // what is wrong
  };

  // Seconds the character may stand at rest over nothing: its fall starts in
  // the frame its floor goes, so more than a couple of frames is a fault.
  static constexpr double kUnsupportedSeconds = 0.05;
  // Seconds of game time a route search may wait, or the character stay on
  // the move (walking, falling, jumping), before it counts as never ending.
  static constexpr double kRestBoundSeconds = 10.0;
  // Most faults kept per run; the count goes on past it.
  static constexpr size_t kKept = 50;

  // One frame's checks of the world as it stands.
  void Check(eng::World& w);

  // The board rules alone, on whatever cubes the scene holds (tests use it on fixtures).
  void CheckCubes(eng::World& w);
  // The character's rules alone.
  void CheckCharacter(eng::World& w);

  // The start of a round of the same level (its run switch just turned on),
  // reached through the scenes by `path` ("first", "after a win", "after a
  // loss"): the live objects, pooled cubes, live tweens and sequences and
  // timed routines are noted, and any that grew since the first round that
  // came the same way is a fault. The first round itself, built straight
  // from the command line, is the baseline of nothing.
  void NoteRoundStart(eng::World& w, int round, const std::string& path);

  // Before the run starts, with its data folder set: the files kept aside as
  // unreadable by earlier starts, which are none of this run's doing.
  void NoteFilesBefore();

  // After the run, with its data folder still set: the save files load whole
  // with the game's own loader (a fresh level map built on them) and hold what
  // the run's save held at its end (coins, open levels, coin boxes, boss
  // ratings); no file was kept aside as unreadable since NoteFilesBefore.
  void CheckSaves(const GameLevelState& expected, int64_t frame);

  // A fault found outside the frame checks (object counts over rounds, the saves).
  void Report(int64_t frame, const std::string& rule, const std::string& object, const std::string& what);

  const std::vector<Fault>& faults() const { return faults_; }
  size_t count() const { return count_; }
  // One JSON line per fault kept: {"invariant": rule, "frame": N, "object": ..., "what": ...}.
  std::vector<std::string> Lines() const;

  // A cube as a fault names it: kind, state and position.
  static std::string Describe(const CubeBase& c);

 private:
  // Gathers the active cubes and their positions (unless Check has already).
  void ActiveCubes(eng::World& w);
  // Tells a fault once per object and rule.
  void Once(int64_t frame, const std::string& rule, const void* who, int use, const std::string& object,
            const std::string& what);

  struct Counts {
    size_t objects = 0, cubes = 0, tweens = 0, routines = 0;
  };
  std::map<std::string, Counts> baseline_;
  eng::Ref<CreatCubeLevel> generator_;
  std::string generatorScene_;
  struct Placed {
    CubeBase* cube;
    glm::vec3 at;
  };
  std::vector<Placed> cubes_;
  bool gathered_ = false;  // cubes_ holds this frame's cubes  // by the way the round was reached
  std::vector<Fault> faults_;
  std::set<std::string> keptBefore_;  // files kept aside as unreadable before the run
  size_t count_ = 0;
  std::set<std::pair<std::string, std::pair<const void*, int>>> told_;
  double unsupportedSince_ = -1;  // game time the character was first seen at rest over nothing
  double searchSince_ = -1;       // ... a route search waiting
  double movingSince_ = -1;       // ... the character not at rest
};
