#pragma once
// The 45 bosses and the boss of each of the 48 levels, in one place: the boss
// components, the level map, the simulator and the tests all read them here.
//
// A catalogue index is monster kind × 3 + colour skin: kind = index / 3 picks
// the boss (and its model under art/boss/), skin = index mod 3 is 0 red,
// 1 yellow, 2 blue (its values and its palette). A boss level lets the player
// choose a difficulty k of 0, 1 or 2, which is added to the level's index; every
// boss level holds a red entry, so k picks the skin of the same kind.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

class BossCatalogue {
 public:
  // One boss's numbers. The constructor takes them in the order the catalogue
  // is written in (health, coins, accumulator, common skill, special skills).
  struct MonsterType {
    int32_t blood;          // full health, in damage points (a drilled cube does 10)
    int32_t coin;           // coins paid for clearing the level
    int32_t skillCommon;    // skill of the common timer: 0 falling stones, 1 fireballs, 2 cubes to stone
    int32_t skillEspecial;  // special skills drawn from while charged: 1 to 3
    bool needAccumulator;   // has a charge bar; hidden until it is full, special skills while charged
    constexpr MonsterType(int32_t bloodMy, int32_t coinMy, bool needSkill, int32_t commonNum = 0,
                          int32_t especialSkillMax = 1)
        : blood(bloodMy), coin(coinMy), skillCommon(commonNum), skillEspecial(especialSkillMax),
          needAccumulator(needSkill) {}
  };
  struct Entry {
    std::string_view name;  // the entry's own name: "batRed" ... "warcraftBlue"
    MonsterType type;
  };

  static constexpr int kKinds = 15;
  static constexpr int kSkins = 3;
  static constexpr int kEntries = kKinds * kSkins;
  static constexpr int kLevels = 48;
  static constexpr int kBossLevels = 12;
  static constexpr int kDifficulties = 3;  // stars on a boss level: 0, 1, 2

  // The whole catalogue, in index order.
  static const std::array<Entry, kEntries>& Entries();
  // The entry at a catalogue index; null outside 0 to 44.
  static const Entry* Find(int index);
  static constexpr int KindOf(int index) { return index / kSkins; }
  static constexpr int SkinOf(int index) { return index % kSkins; }

  // The catalogue index of each level's boss (levels 0 to 47), red entries on
  // the boss levels.
  static const std::array<int32_t, kLevels>& monsterTypeArr();
  // The boss levels, in map order.
  static const std::array<int32_t, kBossLevels>& level_BossNumArr();
  static bool IsBossLevel(int level);
  // The boss a level starts with a difficulty: the level's index plus the
  // difficulty on a boss level; only difficulty 0 on any other level. Nothing
  // for a level outside 0 to 47 or a difficulty the level does not offer.
  static std::optional<int> BossIndexOf(int level, int difficulty);

  // Art of a kind: its model's folder under the art folder ("boss/bat"), and
  // the palette of a skin ("boss_red"), which every part of a model is drawn
  // with. Null outside the range.
  static const char* ModelFolder(int kind);
  static const char* SkinPalette(int skin);
};
