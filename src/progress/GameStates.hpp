#pragma once
// The record of "/GameFile.json": purchases, equipment, the chosen character
// and a few values that are only stored. Its fields, in this order, are the
// file's keys.
#include <array>
#include <cstdint>

#include "progress/SaveJson.hpp"

class GameStates {
 public:
  int32_t maxScore = 0;
  int32_t maxDepth = 0;
  int32_t LuanguageNum = 0;
  std::array<bool, 14> headBuyBoolArr{};
  std::array<bool, 14> bagBuyBoolArr{};
  std::array<bool, 10> weaponBuyBoolArr{};
  std::array<bool, 3> charactorBuyBoolArr{};
  std::array<bool, 15> skinRabbitBoolArr{};
  std::array<bool, 15> skinCatBuyBoolArr{};
  std::array<bool, 15> skinBearBuyBoolArr{};
  int32_t headEquiptId = 0;
  int32_t bagEquiptId = 0;
  int32_t weaponEquiptId = 0;
  int32_t typePlayer = 2;  // 0 rabbit, 1 cat, 2 bear
  int32_t skinEquiptId = 0;
  std::array<int32_t, 4> itemChangeNumArr{};
  std::array<bool, 30> levelOpenArr{};
  std::array<int32_t, 30> levelStarArr{};
  bool newIconBool = true;
  bool firstIsOver = false;

  // Every counter runs from 0; the equipped ids index the owned-item arrays,
  // so they lie inside them; a level's stars are -1 (none) or 0 to 2, as a
  // boss level's rating.
  template <class Self, class V>
  static void Visit(Self& s, V& v) {
    using savejson::kMax;
    v.Int("maxScore", s.maxScore, 0, kMax);
    v.Int("maxDepth", s.maxDepth, 0, kMax);
    v.Int("LuanguageNum", s.LuanguageNum, 0, kMax);
    v.Bools("headBuyBoolArr", s.headBuyBoolArr);
    v.Bools("bagBuyBoolArr", s.bagBuyBoolArr);
    v.Bools("weaponBuyBoolArr", s.weaponBuyBoolArr);
    v.Bools("charactorBuyBoolArr", s.charactorBuyBoolArr);
    v.Bools("skinRabbitBoolArr", s.skinRabbitBoolArr);
    v.Bools("skinCatBuyBoolArr", s.skinCatBuyBoolArr);
    v.Bools("skinBearBuyBoolArr", s.skinBearBuyBoolArr);
    v.Int("headEquiptId", s.headEquiptId, 0, 13);
    v.Int("bagEquiptId", s.bagEquiptId, 0, 13);
    v.Int("weaponEquiptId", s.weaponEquiptId, 0, 9);
    v.Int("typePlayer", s.typePlayer, 0, 2);
    v.Int("skinEquiptId", s.skinEquiptId, 0, 14);
    v.Ints("itemChangeNumArr", s.itemChangeNumArr, 0, kMax);
    v.Bools("levelOpenArr", s.levelOpenArr);
    v.Ints("levelStarArr", s.levelStarArr, -1, 2);
    v.Bool("newIconBool", s.newIconBool);
    v.Bool("firstIsOver", s.firstIsOver);
  }

  std::string ToLine() const { return savejson::ToLine(*this); }
};
