/*
 * Turns item numbers into names, art paths and palette names with fixed tables and a few
 * formatting rules. An index outside its table gives an empty string, except for weapon art, which
 * falls back to the plain pickaxe. No state is kept between calls, so they can come in any order.
 */
#include "player/ItemCatalogue.hpp"

#include <array>
#include <cstdio>

namespace {
// An item's place in its table is its number, and the art paths use the same number, so reordering
// names would pair them with the wrong drawings. Too many entries fail to compile, but too few
// leave null pointers, from which a std::string must not be built.
const std::array<const char*, ItemCatalogue::kHeadCount> kHeads = {
    "没有头饰", "巫师帽", "皇冠", "棒球帽", "蝴蝶结", "维京头盔", "草帽",
    "毛线帽", "花环",   "派对帽", "绅士礼帽", "矿工帽", "厨师帽", "海盗帽"};
const std::array<const char*, ItemCatalogue::kBagCount> kBags = {
    "没有背包", "小书包", "帆布挎包", "竹背篓", "小熊背包", "天使翅膀", "喷气背包",
    "探险背包", "龟壳",   "钱袋",     "腰包",   "水壶",     "蝙蝠翅膀", "宝箱背包"};
const std::array<const char*, ItemCatalogue::kWeaponCount> kWeapons = {
    "铁镐", "木铲", "金镐", "大铁锤", "电钻", "水晶镐", "火焰镐", "双头镐", "棒棒糖锤", "萝卜铲"};
// The outer index is the animal kind, in the same order as kCharactors and the folders in
// SkinPalette.
const std::array<std::array<const char*, ItemCatalogue::kSkinCount>, ItemCatalogue::kKinds> kSkins = {{
    {"雪白兔", "灰灰兔", "巧克力兔", "斑点兔", "樱花兔", "黑夜兔", "奶牛兔", "金毛兔", "薄荷兔", "熊猫兔",
     "星空兔", "焦糖兔", "蓝莓兔", "南瓜兔", "梦幻兔"},
    {"橘猫", "灰猫", "黑猫", "白猫", "三花猫", "暹罗猫", "奶牛猫", "老虎猫", "蓝猫", "豹纹猫", "粉红猫",
     "薄荷猫", "巧克力猫", "星空猫", "黄金猫"},
    {"棕熊", "北极熊", "黑熊", "熊猫", "灰熊", "蜂蜜熊", "粉红熊", "巧克力熊", "薄荷熊", "斑点熊", "老虎熊",
     "蓝熊", "星空熊", "奶牛熊", "黄金熊"},
}};
const std::array<const char*, ItemCatalogue::kKinds> kCharactors = {"兔子", "小猫", "小熊"};

// Which layers a bag draws: front over, front behind, side over, side behind.
struct BagLayers {
  // The rows below are filled by position, so changing the field order would change which layers
  // every bag draws.
  bool frontOver, frontUnder, sideOver, sideUnder;
};
const std::array<BagLayers, ItemCatalogue::kBagCount> kBagLayers = {{
    {false, false, false, false},  // none
    {true, false, true, true},     // backpack: straps in front, the pack behind
    {true, false, true, false},    // satchel: worn at the hip, in front
    {true, false, true, true},     // basket
    {true, true, true, true},      // teddy backpack: its ears peek out beside the body
    {false, true, false, true},    // angel wings
    {true, true, true, true},      // jet pack: the nozzles show beside the body
    {true, true, true, true},      // explorer pack: the bedroll sticks out on both sides
    {false, true, false, true},    // turtle shell
    {true, false, true, true},     // coin sack
    {true, false, true, false},    // belt pouch
    {true, false, true, false},    // canteen
    {false, true, false, true},    // bat wings
    {true, false, true, true},     // treasure chest
}};

// Checked before an index is cast to size_t, where a negative one would become huge.
bool In(int i, int n) { return i >= 0 && i < n; }

std::string Numbered(const char* folder, int i, const char* suffix) {
  // The longest path built here, such as items/bag/12_front_under.svg, has 28 characters and fits
  // easily; snprintf would cut a longer one short.
  char buf[64];
  std::snprintf(buf, sizeof buf, "items/%s/%02d%s.svg", folder, i, suffix);
  return buf;
}
}  // namespace

int ItemCatalogue::Count(int category) {
  switch (category) {
    case Head: return kHeadCount;
    case Bag: return kBagCount;
    case Weapon: return kWeaponCount;
    case Charactor: return kKinds;
    case Skin: return kSkinCount;
    default: return 0;
  }
}

std::string ItemCatalogue::HeadName(int i) { return In(i, kHeadCount) ? kHeads[size_t(i)] : ""; }
std::string ItemCatalogue::BagName(int i) { return In(i, kBagCount) ? kBags[size_t(i)] : ""; }
std::string ItemCatalogue::WeaponName(int i) { return In(i, kWeaponCount) ? kWeapons[size_t(i)] : ""; }
std::string ItemCatalogue::SkinName(int kind, int i) {
  return In(kind, kKinds) && In(i, kSkinCount) ? kSkins[size_t(kind)][size_t(i)] : "";
}
std::string ItemCatalogue::CharactorName(int kind) { return In(kind, kKinds) ? kCharactors[size_t(kind)] : ""; }

// The kind matters only for skins; for a character, i itself is the kind.
std::string ItemCatalogue::Name(int category, int i, int kind) {
  switch (category) {
    case Head: return HeadName(i);
    case Bag: return BagName(i);
    case Weapon: return WeaponName(i);
    case Charactor: return CharactorName(i);
    case Skin: return SkinName(kind, i);
    default: return "";
  }
}

std::string ItemCatalogue::HeadArt(int i, bool side) {
  if (!In(i, kHeadCount) || i == 0) return "";
  return Numbered("head", i, side ? "_side" : "_front");
}

// Bag 5 has only layers behind the body, so its front view gives an empty string for over and
// items/bag/05_front_under.svg otherwise. Item 0 needs no special case because its row is all
// false.
std::string ItemCatalogue::BagArt(int i, bool side, bool over) {
  if (!In(i, kBagCount)) return "";
  const BagLayers& l = kBagLayers[size_t(i)];
  const bool has = side ? (over ? l.sideOver : l.sideUnder) : (over ? l.frontOver : l.frontUnder);
  if (!has) return "";
  return Numbered("bag", i, side ? (over ? "_side_over" : "_side_under") : (over ? "_front_over" : "_front_under"));
}

std::string ItemCatalogue::WeaponArt(int i) {
  if (!In(i, kWeaponCount) || i == 0) return "animals/common/pickaxe.svg";
  return Numbered("weapon", i, "");
}

// The number is not padded here, unlike in art paths: kind 1 with skin 4 gives cat_skin_4.
std::string ItemCatalogue::SkinPalette(int kind, int i) {
  if (!In(kind, kKinds) || !In(i, kSkinCount) || i == 0) return "";
  static const char* folders[] = {"rabbit", "cat", "bear"};
  return std::string(folders[kind]) + "_skin_" + std::to_string(i);
}
