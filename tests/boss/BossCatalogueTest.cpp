// The boss catalogue and the level table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "boss/BossCatalogue.hpp"

namespace {
using C = BossCatalogue;

// Cuts the skin word off the end: "batRed" gives "bat". A name without a known skin, or one that
// is nothing but the skin word, gives an empty stem, which then fails the name check in the test
// of all entries.
std::string StemOf(std::string_view name) {
  for (std::string_view skin : {"Red", "Yellow", "Blue"})
    if (name.size() > skin.size() && name.substr(name.size() - skin.size()) == skin)
      return std::string(name.substr(0, name.size() - skin.size()));
  return {};
}
}  // namespace

TEST(BossCatalogue, SpotEntries) {
  struct Case {
    int index;
    const char* name;
    int blood, coin;
    bool acc;
    int common, special;
  };
  // The index fixes kind and skin together: 13 is kind 13 / 3 = 4 and skin 13 mod 3 = 1, the
  // yellow skeeter.
  const Case cases[] = {
      {0, "batRed", 1000, 10, false, 0, 1},
      {5, "spiderBlue", 1800, 30, false, 0, 1},
      {6, "scarecrowRed", 3500, 150, true, 0, 1},
      {13, "skeeterYellow", 1800, 30, false, 1, 1},
      {17, "masterBlue", 5000, 300, true, 0, 2},
      {26, "dragonBlue", 6500, 450, true, 0, 3},
      {27, "pumpkinRed", 2000, 35, false, 2, 1},
      {31, "doubleBroadswordYellow", 6000, 650, false, 2, 1},
      {41, "enchantressBlue", 10000, 950, true, 0, 3},
      {44, "warcraftBlue", 12000, 1500, true, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const C::Entry* e = C::Find(c.index);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name, c.name);
    EXPECT_EQ(e->type.blood, c.blood);
    EXPECT_EQ(e->type.coin, c.coin);
    EXPECT_EQ(e->type.needAccumulator, c.acc);
    EXPECT_EQ(e->type.skillCommon, c.common);
    EXPECT_EQ(e->type.skillEspecial, c.special);
  }
  // -1 and 45 lie just outside the valid 0 to 44 and give null, so a caller can test an index by
  // looking it up.
  EXPECT_EQ(C::Find(-1), nullptr);
  EXPECT_EQ(C::Find(45), nullptr);
}

TEST(BossCatalogue, ThreeSkinsOfFifteenKinds) {
  ASSERT_EQ(C::Entries().size(), 45u);
  std::set<std::string> stems, names;
  for (int i = 0; i < C::kEntries; ++i) {
    const C::Entry& e = C::Entries()[size_t(i)];
    SCOPED_TRACE(std::string(e.name));
    // Compares addresses: the lookup hands out the table's own entry and not a copy.
    EXPECT_EQ(C::Find(i), &e);
    EXPECT_TRUE(names.insert(std::string(e.name)).second) << "names are unique";
    const char* skins[] = {"Red", "Yellow", "Blue"};
    EXPECT_EQ(std::string(e.name), StemOf(e.name) + skins[C::SkinOf(i)]) << "skin = index mod 3";
    // The red entry opens each group of three: index 13 has kind 4, whose red entry is 4 * 3 = 12.
    const C::Entry& red = C::Entries()[size_t(C::KindOf(i) * 3)];
    EXPECT_EQ(StemOf(e.name), StemOf(red.name)) << "kind = index / 3";
    // The skins of a kind fight alike and only grow tougher and richer.
    EXPECT_EQ(e.type.skillCommon, red.type.skillCommon);
    EXPECT_EQ(e.type.skillEspecial, red.type.skillEspecial);
    EXPECT_EQ(e.type.needAccumulator, red.type.needAccumulator);
    // Red is skipped because the entry before it belongs to another kind. Numbers may drop there:
    // index 26 has 6500 blood and index 27 only 2000.
    if (C::SkinOf(i) > 0) {
      const C::Entry& before = C::Entries()[size_t(i - 1)];
      EXPECT_GT(e.type.blood, before.type.blood);
      EXPECT_GT(e.type.coin, before.type.coin);
    }
    EXPECT_GE(e.type.skillCommon, 0);
    EXPECT_LE(e.type.skillCommon, 2);
    EXPECT_GE(e.type.skillEspecial, 1);
    EXPECT_LE(e.type.skillEspecial, 3);
    stems.insert(StemOf(e.name));
  }
  // Together with the unique names and the skin check, 15 stems in 45 entries mean that no two
  // kinds share a stem.
  EXPECT_EQ(stems.size(), 15u);
  for (int k = 0; k < C::kKinds; ++k) EXPECT_NE(C::ModelFolder(k), nullptr);
  // 15 is one past the last kind and 3 one past the last skin; both give null instead of wrapping
  // round.
  EXPECT_EQ(C::ModelFolder(15), nullptr);
  EXPECT_STREQ(C::SkinPalette(0), "boss_red");
  EXPECT_STREQ(C::SkinPalette(2), "boss_blue");
  EXPECT_EQ(C::SkinPalette(3), nullptr);
}

TEST(BossCatalogue, EveryLevelsBoss) {
  // Written as names so that a shifted table shows up as a readable mismatch. Level 0, for
  // instance, must hold index 3: spiderBlue is 5 and the red skin comes two before it.
  const char* levels[C::kLevels] = {
      "spiderRed",    "spiderYellow",        "spiderBlue",    "batRed",        "batYellow",     "spiderBigRed",
      "batBlue",      "spiderYellow",        "spiderBlue",    "batBlue",       "scarecrowRed",  "spiderBlue",
      "spiderBigRed", "spiderBlue",          "batBlue",       "skeeterRed",    "skeeterYellow", "skeeterBlue",
      "masterRed",    "skeeterYellow",       "skeeterBlue",   "cobraRed",      "scarecrowRed",  "eyeRed",
      "eyeYellow",    "dragonRed",           "scarecrowYellow", "eyeBlue",     "dragonRed",     "eyeBlue",
      "pumpkinRed",   "pumpkinYellow",       "doubleBroadswordRed", "pumpkinBlue", "pikemanRed", "pumpkinBlue",
      "cobraRed",     "pumpkinRed",          "pumpkinYellow", "master2Red",    "cobraRed",      "pumpkinYellow",
      "cobraRed",     "cobraYellow",         "pumpkinBlue",   "enchantressRed", "pumpkinBlue",  "warcraftRed"};
  // Checked first because the loop indexes the table by level number.
  ASSERT_EQ(C::monsterTypeArr().size(), 48u);
  for (int n = 0; n < C::kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const C::Entry* e = C::Find(C::monsterTypeArr()[size_t(n)]);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name, levels[n]);
    // Difficulty 0 is the table's own entry on ordinary levels and boss levels alike.
    EXPECT_EQ(C::BossIndexOf(n, 0), C::monsterTypeArr()[size_t(n)]);
  }
}

TEST(BossCatalogue, BossLevelsAndTheirDifficulties) {
  // The same list serves as the expected table and, below, as the expected answer for every level,
  // so the table and the query cannot drift apart.
  const std::array<int32_t, 12> bossLevels = {5, 10, 12, 18, 21, 25, 28, 32, 34, 39, 45, 47};
  EXPECT_EQ(C::level_BossNumArr(), bossLevels);
  for (int n = 0; n < C::kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const bool boss = std::find(bossLevels.begin(), bossLevels.end(), n) != bossLevels.end();
    EXPECT_EQ(C::IsBossLevel(n), boss);
    const int index = C::monsterTypeArr()[size_t(n)];
    if (boss) {
      // The difficulty is added to the index, so the entry must be red: starting from yellow,
      // adding 2 would run into the next kind.
      EXPECT_EQ(C::SkinOf(index), 0) << "a boss level holds a red entry";
      for (int k = 0; k < 3; ++k) {
        // An ASSERT, because the lines below rely on index + k being a valid entry.
        ASSERT_EQ(C::BossIndexOf(n, k), index + k);
        EXPECT_EQ(C::KindOf(index + k), C::KindOf(index)) << "the difficulty keeps the kind";
        EXPECT_EQ(C::SkinOf(index + k), k);
      }
      EXPECT_EQ(C::BossIndexOf(n, 3), std::nullopt);
    } else {
      EXPECT_EQ(C::BossIndexOf(n, 1), std::nullopt) << "only boss levels offer a difficulty";
    }
    // A negative difficulty is refused on every level, so it cannot reach the entry before the
    // level's own.
    EXPECT_EQ(C::BossIndexOf(n, -1), std::nullopt);
  }
  // Level 47 holds warcraftRed at 42, and 42 + 2 = 44 is the last entry of the catalogue.
  EXPECT_EQ(C::BossIndexOf(47, 2), 44);
  EXPECT_EQ(C::Find(*C::BossIndexOf(47, 2))->name, "warcraftBlue");
  EXPECT_EQ(C::Find(*C::BossIndexOf(5, 1))->name, "spiderBigYellow");
  EXPECT_EQ(C::BossIndexOf(-1, 0), std::nullopt);
  EXPECT_EQ(C::BossIndexOf(48, 0), std::nullopt);
}
