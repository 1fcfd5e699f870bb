#pragma once
// The record of "/GameLevelFile.json": coins, the current level, the open
// levels, dialogue flags, coin boxes, boss ratings and the sound switches. Its
// fields, in this order, are the file's keys.
#include <array>
#include <cstdint>

#include "progress/SaveJson.hpp"

class GameLevelState {
 public:
  static constexpr int kLevels = 48;
  static constexpr int kCoinBoxes = 15;
  static constexpr int kBosses = 12;

  int32_t coinNum = 0;
  int32_t nowLevelNum = 0;  // the level last opened on the map
  std::array<bool, kLevels> levelOpenArr{};
  std::array<bool, 10> talkBoolArr{};
  std::array<bool, kCoinBoxes> openCoinBoxArr{};
  std::array<bool, kCoinBoxes> getCoinBoxArr{};
  // Best difficulty cleared on each boss level: -1 none, else 0 to 2.
  std::array<int32_t, kBosses> bossLevelStarArr{};
  bool sound_Save = true;
  bool music_Save = true;

  // Coins run from 0; the current level indexes the levels; a rating is a
  // difficulty or none.
  template <class Self, class V>
  static void Visit(Self& s, V& v) {
    v.Int("coinNum", s.coinNum, 0, savejson::kMax);
    v.Int("nowLevelNum", s.nowLevelNum, 0, kLevels - 1);
    v.Bools("levelOpenArr", s.levelOpenArr);
    v.Bools("talkBoolArr", s.talkBoolArr);
    v.Bools("openCoinBoxArr", s.openCoinBoxArr);
    v.Bools("getCoinBoxArr", s.getCoinBoxArr);
    v.Ints("bossLevelStarArr", s.bossLevelStarArr, -1, 2);
    v.Bool("sound_Save", s.sound_Save);
    v.Bool("music_Save", s.music_Save);
  }

  std::string ToLine() const { return savejson::ToLine(*this); }
};
