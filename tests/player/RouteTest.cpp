/*
 * Checks the route search at two levels. The first two tests call JudgeRode directly, with no
 * frame run in between, and look at the steps it returns; the last one goes through StartRodeJudge
 * and lets frames pass until the steps arrive in the player's targetList. The search reads its
 * goal from targetVe2 and its visited points from judgeRodeList, so both are set before a direct
 * call. Heights are cell centres: a character standing at y = 5 searches from 5.5, and the floor
 * cube under it is at 4.5.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.hpp"

using playertest::PlayerFixture;
using playertest::RouteText;

namespace {
using D = RayRode::DirNextEnmu;
struct RouteCase {
  const char* name;
  std::vector<std::string> rows;  // top row at y = topY
  int topY;
  glm::vec2 target;  // centre of the target cube or cell
  bool isCube;
  std::vector<RayRode::DirStruct> expected;
  int errorLogs = 0;  // "出错": no cube within 20 units below a drop
};

std::vector<RayRode::DirStruct> R(std::initializer_list<std::tuple<float, float, D>> steps) {
  std::vector<RayRode::DirStruct> out;
  for (auto& [x, y, d] : steps) out.push_back({{x, y}, d});
  return out;
}
}  // namespace

// The character stands at (0, 5) unless the picture puts it elsewhere.
TEST(RayRode, FirstRouteFoundOnEachBoard) {
  const std::vector<RouteCase> cases = {
      {"walk along the row and drill down", {"...@...", "RRRRRRR"}, 5, {-2, 4.5f}, true,
       R({{-2, 5.5f, D::dirLeft}, {-2, 4.5f, D::dirDown}})},
      {"climb onto a step and drill the cube beyond", {".......", ".BB@...", "RRRRRRR"}, 6, {-2, 5.5f}, true,
       R({{0, 5.5f, D::dirLeft}, {0, 6.5f, D::dirUp}, {-1, 6.5f, D::dirLeft}, {-2, 6.5f, D::dirLeft},
          {-2, 5.5f, D::dirDown}})},
      {"a skill cube above the character blocks the climb", {"...0...", ".BB@...", "RRRRRRR"}, 6, {-2, 5.5f}, true,
       {}},
      {"a skill cube on top of the step counts as empty", {"..0....", ".BB@...", "RRRRRRR"}, 6, {-2, 5.5f}, true,
       R({{0, 5.5f, D::dirLeft}, {0, 6.5f, D::dirUp}, {-1, 6.5f, D::dirLeft}, {-2, 6.5f, D::dirLeft},
          {-2, 5.5f, D::dirDown}})},
      {"drop down a shaft onto the target", {"...@...", "RR.RRRR", ".......", ".......", "..G...."}, 5, {-1, 1.5f},
       true, R({{-1, 5.5f, D::dirLeft}, {-1, 2.5f, D::dirDown}, {-1, 1.5f, D::dirDown}})},
      {"after a drop the search turns right; the right-hand route is not chosen",
       {"...@...", "...R...", ".......", ".......", "GGGGGGG"}, 5, {0, 1.5f}, true,
       R({{-1, 5.5f, D::dirLeft}, {-1, 2.5f, D::dirDown}, {0, 2.5f, D::dirRight}, {0, 1.5f, D::dirDown}})},
      {"nothing below either drop", {"...@...", "...R..."}, 5, {3, 8.5f}, false, {}, 2},
      {"a cell target: the left side walks to the wall and fails", {"...@...", "RRRRRRR"}, 5, {1, 5.5f}, false,
       R({{1, 5.5f, D::dirRight}})},
      {"in the leftmost column only the right side is searched", {"@......", "RRRRRRR"}, 5, {-2, 4.5f}, true,
       R({{-2, 5.5f, D::dirRight}, {-2, 4.5f, D::dirDown}})},
      {"in the rightmost column only the left side is searched", {"......@", "RRRRRRR"}, 5, {1, 4.5f}, true,
       R({{1, 5.5f, D::dirLeft}, {1, 4.5f, D::dirDown}})},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    // The rows are spelled out by count to make the braced list that Build is given. A new case
    // with one or four rows matches none of these branches and would run on an empty board, so it
    // needs its own line.
    if (c.rows.size() == 2) f.Build({c.rows[0], c.rows[1]}, c.topY);
    if (c.rows.size() == 3) f.Build({c.rows[0], c.rows[1], c.rows[2]}, c.topY);
    if (c.rows.size() == 5) f.Build({c.rows[0], c.rows[1], c.rows[2], c.rows[3], c.rows[4]}, c.topY);
    eng::Debug::Take();
    f.rode->targetVe2 = c.target;
    f.rode->nowIsAir = false;
    // A start point that is already in this list ends the search with an empty route, so it must
    // be empty here for a result to mean anything.
    f.rode->judgeRodeList.clear();
    glm::vec3 p = f.PlayerPos();
    auto route = f.rode->JudgeRode(c.isCube, {p.x, p.y + 0.5f}, true, true);
    // Comparing as text shows whole routes when a case fails. An expected empty list gives an
    // empty string, which an empty route alone can match.
    EXPECT_EQ(RouteText(route), RouteText(c.expected));
    auto log = eng::Debug::Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("出错")), c.errorLogs);
  }
}

TEST(RayRode, VisitedPointsAreNotSearchedTwice) {
  PlayerFixture f;
  f.Build({"...@...", "RRRRRRR"}, 5);
  f.rode->targetVe2 = {-2, 4.5f};
  // On this board the same target gives a two-step route in the table above, so the empty result
  // comes from this entry: it is 0.1 away from the start.
  f.rode->judgeRodeList = {{0.1f, 5.5f}};  // within 0.2 of the origin
  EXPECT_TRUE(f.rode->JudgeRode(true, {0, 5.5f}, true, true).empty());
  EXPECT_EQ(f.rode->judgeRodeList.size(), 1u);
}

TEST(RayRode, PendingSearchRunsOnceAtRestWithTheNewestTarget) {
  PlayerFixture f;
  f.Build({"...@...", "RRRRRRR"}, 5);
  f.Step();
  RayRode::over_X = false;  // the character is walking
  f.rode->targetVe2 = {-2, 4.5f};
  f.rode->StartRodeJudge(true);
  EXPECT_TRUE(f.rode->reMoveBool);
  EXPECT_TRUE(f.player->rodeOver);
  // The waiting search keeps no copy of its goal: overwriting the field is enough to redirect it,
  // and the check on x = 2 at the end would see -2 otherwise.
  f.rode->targetVe2 = {2, 4.5f};  // a newer tap while the search waits
  f.rode->StartRodeJudge(true);
  f.Step(3);
  EXPECT_TRUE(f.rode->reMoveBool) << "the search waits while the character moves";
  EXPECT_TRUE(f.player->targetList.empty());
  RayRode::over_X = true;
  f.Step(2);
  EXPECT_FALSE(f.rode->reMoveBool);
  EXPECT_FALSE(f.player->rodeOver);
  ASSERT_FALSE(f.player->targetList.empty());
  EXPECT_FLOAT_EQ(f.player->targetList.back().targetPos.x, 2.f);
}
