// The boss in the simulator: every level starts its own boss, the boss
// commands start its skills at once, and the dump shows its timers, its
// fireballs and its falling stones.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/sim/SimMain.hpp"
#include "boss/BossCatalogue.hpp"
#include "platform/scene/World.hpp"
#include "scenes/Scenes.hpp"

namespace {
using nlohmann::json;

std::vector<json> SimRunOf(std::vector<std::string> args, const std::string& script, int* rc = nullptr,
                      std::string* err = nullptr) {
  if (!eng::World::HasScene("Game")) RegisterAllScenes();
  args.insert(args.end(), {"--script", "-"});
  std::ostringstream out, errs;
  std::istringstream in(script);
  const int code = SimMain(args, out, errs, in);
  if (rc) *rc = code;
  if (err) *err = errs.str();
  std::vector<json> v;
  std::istringstream lines(out.str());
  for (std::string l; std::getline(lines, l);)
    if (!l.empty()) v.push_back(json::parse(l));
  return v;
}

// The cubes of one row, left to right, as "kind" or "kind locked".
std::vector<std::string> Row(const json& dump, int y) {
  std::vector<std::string> row;
  for (const json& c : dump["cubes"])
    if (c["y"].get<double>() == double(y))
      row.push_back(c["kind"].get<std::string>() + (c["locked"].get<bool>() ? " locked" : ""));
  return row;
}
}  // namespace

TEST(SimBoss, EveryLevelAndEveryDifficultyOfABossLevelStartsItsOwnBoss) {
  for (int level = 0; level < BossCatalogue::kLevels; ++level)
    for (int k = 0; k < (BossCatalogue::IsBossLevel(level) ? 3 : 1); ++k) {
      const int index = *BossCatalogue::BossIndexOf(level, k);
      const BossCatalogue::Entry& e = *BossCatalogue::Find(index);
      SCOPED_TRACE("level " + std::to_string(level) + " difficulty " + std::to_string(k));
      int rc = -1;
      std::string err;
      auto d = SimRunOf({"--level", std::to_string(level), "--difficulty", std::to_string(k)}, "frames 40\ndump\n", &rc,
                   &err);
      ASSERT_EQ(rc, 0) << err;
      ASSERT_EQ(d.size(), 1u);
      const json& boss = d[0]["boss"];
      EXPECT_EQ(boss["index"], index);
      EXPECT_EQ(boss["name"], std::string(e.name));
      EXPECT_EQ(boss["max"], e.type.blood);
      // Half a second in, a boss without an accumulator shows itself; one
      // with an accumulator hides until it is charged.
      EXPECT_EQ(boss["shown"], !e.type.needAccumulator);
    }
}

TEST(SimBoss, BossCommandsStartTheSkillsAtOnce) {
  // The character stands at (0, 8) on the start rows.
  auto d = SimRunOf({}, "start\nframes 2\n"
                   "boss stones\nframes 1\ndump\n"
                   "boss fireballs\nwait 1.6\ndump\n"
                   "boss stone-rows\nboss lock-row\nwait 2.3\ndump\n");
  ASSERT_EQ(d.size(), 3u);
  // Four stones, seven rows above, on every other column.
  std::set<double> columns;
  for (const json& s : d[0]["stones"]) {
    columns.insert(s[0].get<double>());
    EXPECT_DOUBLE_EQ(s[1].get<double>(), 15.0);
  }
  const std::set<double> odd{-3, -1, 1, 3}, even{3, -2, 0, 2};
  EXPECT_TRUE(columns == odd || columns == even) << d[0]["stones"];
  // Three fireballs landed 4.5 to 6.5 below, on three rows, circling since.
  ASSERT_EQ(d[1]["balls"].size(), 3u) << d[1]["balls"];
  std::set<int> rows;
  for (const json& b : d[1]["balls"]) rows.insert(int(std::floor(b[1].get<double>() + 0.5 - 1e-9)));
  EXPECT_EQ(rows.size(), 3u) << d[1]["balls"];
  // Rows 5 and 3 turned to stone, row 4 locked but for one or two columns.
  for (int y : {5, 3})
    for (const std::string& c : Row(d[2], y)) EXPECT_EQ(c.substr(0, 5), "Stone") << "row " << y;
  int locked = 0;
  for (const std::string& c : Row(d[2], 4)) locked += c.find("locked") != std::string::npos;
  EXPECT_TRUE(locked == 5 || locked == 6) << locked;
  EXPECT_EQ(d[2]["boss"]["acc"], -3) << "the lock drains the accumulator even of a boss without one";
}

TEST(SimBoss, TheStunFreezesTheTimersForTwoSeconds) {
  auto d = SimRunOf({}, "start\nwait 1\ndump\nboss stun\nframes 1\ndump\nwait 1.9\ndump\nwait 0.2\ndump\n");
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0]["boss"]["swoon"], false);
  const double common = d[0]["boss"]["common"].get<double>();
  EXPECT_GT(common, 0.9);
  EXPECT_EQ(d[1]["boss"]["swoon"], true);
  EXPECT_EQ(d[2]["boss"]["swoon"], true);
  EXPECT_EQ(d[2]["boss"]["common"], d[1]["boss"]["common"]) << "frozen";
  EXPECT_EQ(d[3]["boss"]["swoon"], false);
  EXPECT_GT(d[3]["boss"]["common"].get<double>(), d[2]["boss"]["common"].get<double>());
}
