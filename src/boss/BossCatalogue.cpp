/*
 * Holds the boss tables and answers lookups in them. A level leads to a catalogue index through
 * kLevelBoss, BossIndexOf adds the difficulty to it, and Find turns the index into the entry with
 * the boss's name and values. Each kind fills three consecutive entries in the order red, yellow,
 * blue, so index / 3 is the kind and index % 3 the skin. The level, folder and palette tables rely
 * on this order, so moving or inserting an entry means changing them as well.
 */
#include "boss/BossCatalogue.hpp"

#include <algorithm>

namespace {
using MonsterType = BossCatalogue::MonsterType;
using Entry = BossCatalogue::Entry;

// Health, coins, accumulator, common skill, special skills. Within a kind the
// yellow and blue skins are the tougher ones and pay more.
constexpr std::array<Entry, BossCatalogue::kEntries> kCatalogue = {{
    {"batRed", MonsterType(1000, 10, false, 0, 1)},
    {"batYellow", MonsterType(1200, 15, false, 0, 1)},
    {"batBlue", MonsterType(1500, 20, false, 0, 1)},
    {"spiderRed", MonsterType(1000, 15, false, 0, 1)},
    {"spiderYellow", MonsterType(1500, 20, false, 0, 1)},
    {"spiderBlue", MonsterType(1800, 30, false, 0, 1)},
    {"scarecrowRed", MonsterType(3500, 150, true, 0, 1)},
    {"scarecrowYellow", MonsterType(4000, 200, true, 0, 1)},
    {"scarecrowBlue", MonsterType(4500, 250, true, 0, 1)},
    {"spiderBigRed", MonsterType(3000, 100, true, 0, 1)},
    {"spiderBigYellow", MonsterType(3500, 150, true, 0, 1)},
    {"spiderBigBlue", MonsterType(4000, 200, true, 0, 1)},
    {"skeeterRed", MonsterType(1500, 25, false, 1, 1)},
    {"skeeterYellow", MonsterType(1800, 30, false, 1, 1)},
    {"skeeterBlue", MonsterType(2000, 35, false, 1, 1)},
    {"masterRed", MonsterType(4000, 200, true, 0, 2)},
    {"masterYellow", MonsterType(4500, 250, true, 0, 2)},
    {"masterBlue", MonsterType(5000, 300, true, 0, 2)},
    {"cobraRed", MonsterType(4500, 250, true, 0, 2)},
    {"cobraYellow", MonsterType(5000, 300, true, 0, 2)},
    {"cobraBlue", MonsterType(5500, 350, true, 0, 2)},
    {"eyeRed", MonsterType(4500, 300, true, 0, 3)},
    {"eyeYellow", MonsterType(5000, 350, true, 0, 3)},
    {"eyeBlue", MonsterType(5500, 400, true, 0, 3)},
    {"dragonRed", MonsterType(5000, 350, true, 0, 3)},
    {"dragonYellow", MonsterType(5500, 400, true, 0, 3)},
    {"dragonBlue", MonsterType(6500, 450, true, 0, 3)},
    {"pumpkinRed", MonsterType(2000, 35, false, 2, 1)},
    {"pumpkinYellow", MonsterType(2500, 40, false, 2, 1)},
    {"pumpkinBlue", MonsterType(3000, 45, false, 2, 1)},
    {"doubleBroadswordRed", MonsterType(5500, 500, false, 2, 1)},
    {"doubleBroadswordYellow", MonsterType(6000, 650, false, 2, 1)},
    {"doubleBroadswordBlue", MonsterType(6500, 700, false, 2, 1)},
    {"pikemanRed", MonsterType(6000, 650, true, 0, 3)},
    {"pikemanYellow", MonsterType(7000, 750, true, 0, 3)},
    {"pikemanBlue", MonsterType(8000, 800, true, 0, 3)},
    {"master2Red", MonsterType(7000, 700, true, 0, 3)},
    {"master2Yellow", MonsterType(8000, 800, true, 0, 3)},
    {"master2Blue", MonsterType(9000, 850, true, 0, 3)},
    {"enchantressRed", MonsterType(7000, 850, true, 0, 3)},
    {"enchantressYellow", MonsterType(8000, 900, true, 0, 3)},
    {"enchantressBlue", MonsterType(10000, 950, true, 0, 3)},
    {"warcraftRed", MonsterType(8000, 1000, true, 0, 3)},
    {"warcraftYellow", MonsterType(10000, 1200, true, 0, 3)},
    {"warcraftBlue", MonsterType(12000, 1500, true, 0, 3)},
}};

// Catalogue index of the boss of levels 0 to 47.
constexpr std::array<int32_t, BossCatalogue::kLevels> kLevelBoss = {
    3,  4,  5,  0,  1,  9,  2,  4,  5,  2,   // 0-9
    6,  5,  9,  5,  2,  12, 13, 14, 15, 13,  // 10-19
    14, 18, 6,  21, 22, 24, 7,  23, 24, 23,  // 20-29
    27, 28, 30, 29, 33, 29, 18, 27, 28, 36,  // 30-39
    18, 28, 18, 19, 29, 39, 29, 42,          // 40-47
};

// Levels count from 0, as in kLevelBoss. Each level listed here maps to a red entry there (level 5
// to 9, spiderBigRed), so that adding 1 or 2 for the difficulty stays within the kind. A level
// added here needs a red entry too.
constexpr std::array<int32_t, BossCatalogue::kBossLevels> kBossLevelList = {5, 10, 12, 18, 21, 25, 28, 32, 34, 39, 45, 47};

// Indexed by kind, in the order of kCatalogue: entry 24, dragonRed, is kind 24 / 3 = 8,
// boss/dragon.
constexpr const char* kModelFolders[BossCatalogue::kKinds] = {
    "boss/bat",    "boss/spider", "boss/scarecrow", "boss/spider_big",        "boss/skeeter",
    "boss/master", "boss/cobra",  "boss/eye",       "boss/dragon",            "boss/pumpkin",
    "boss/double_broadsword",     "boss/pikeman",   "boss/master2",           "boss/enchantress",
    "boss/warcraft"};

// Indexed by skin, in the order of the entries within a kind: entry 26, dragonBlue, is skin 26 % 3
// = 2, boss_blue.
constexpr const char* kSkinPalettes[BossCatalogue::kSkins] = {"boss_red", "boss_yellow", "boss_blue"};
}  // namespace

const std::array<Entry, BossCatalogue::kEntries>& BossCatalogue::Entries() { return kCatalogue; }

// The pointer leads into the constant table, so it stays valid for the whole run and is not the
// caller's to free. An index outside the table gives null.
const Entry* BossCatalogue::Find(int index) {
  if (index < 0 || index >= kEntries) return nullptr;
  return &kCatalogue[size_t(index)];
}

const std::array<int32_t, BossCatalogue::kLevels>& BossCatalogue::monsterTypeArr() { return kLevelBoss; }

const std::array<int32_t, BossCatalogue::kBossLevels>& BossCatalogue::level_BossNumArr() { return kBossLevelList; }

bool BossCatalogue::IsBossLevel(int level) {
  return std::find(kBossLevelList.begin(), kBossLevelList.end(), level) != kBossLevelList.end();
}

// Level 25 maps to 24, so difficulty 1 gives 25, dragonYellow. Level 24 is not in the boss list
// and takes difficulty 0 alone: a higher one gives nullopt and is not lowered to 0, since the sum
// could run into the next kind (22 + 2 = 24 is a dragon, no longer an eye).
std::optional<int> BossCatalogue::BossIndexOf(int level, int difficulty) {
  if (level < 0 || level >= kLevels) return std::nullopt;
  const int most = IsBossLevel(level) ? kDifficulties - 1 : 0;
  if (difficulty < 0 || difficulty > most) return std::nullopt;
  return kLevelBoss[size_t(level)] + difficulty;
}

// Takes a kind, not a catalogue index, and gives null outside the range, so the result needs a
// check before it is used as a string.
const char* BossCatalogue::ModelFolder(int kind) { return kind >= 0 && kind < kKinds ? kModelFolders[kind] : nullptr; }

const char* BossCatalogue::SkinPalette(int skin) { return skin >= 0 && skin < kSkins ? kSkinPalettes[skin] : nullptr; }
