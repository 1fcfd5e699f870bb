#pragma once
// What the character can wear: 14 head wears, 14 bags, 10 weapons and 15
// skins per animal, each with its name and its art. Item 0 of every category
// is the look the animal starts with (no head wear, no bag, the iron pickaxe,
// its own fur).
//
// Art lies under items/: head wear and bags have a front and a side drawing
// (items/head/NN_front, items/head/NN_side; a bag may have a layer behind the
// body and one over it in each view), a weapon one drawing (items/weapon/NN).
// A skin is a palette that recolours the animal's own art: skin k of the
// rabbit is the palette "rabbit_skin_k" (k from 1; skin 0 is no palette).
#include <string>

class ItemCatalogue {
 public:
  static constexpr int kHeadCount = 14, kBagCount = 14, kWeaponCount = 10, kSkinCount = 15, kKinds = 3;
  // The categories in the shop's order: head wear, bag, weapon, character, skin.
  enum Category { Head = 0, Bag = 1, Weapon = 2, Charactor = 3, Skin = 4 };

  // How many items a category has (3 characters).
  static int Count(int category);
  static std::string HeadName(int i);
  static std::string BagName(int i);
  static std::string WeaponName(int i);
  static std::string SkinName(int kind, int i);
  static std::string CharactorName(int kind);  // 0 rabbit, 1 cat, 2 bear
  // The name of item i of a category; for skins, of the given animal.
  static std::string Name(int category, int i, int kind);

  // Art files (under the art folder); empty when the item draws nothing in
  // that view or layer.
  static std::string HeadArt(int i, bool side);
  // over: the layer drawn over the body (straps, a pouch in front); otherwise
  // the layer behind it.
  static std::string BagArt(int i, bool side, bool over);
  static std::string WeaponArt(int i);
  // The palette of skin i of an animal; empty for skin 0.
  static std::string SkinPalette(int kind, int i);
};
