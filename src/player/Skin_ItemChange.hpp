#pragma once
// Dresses the character of a scene: of the three models under its object
// (children 0 rabbit, 1 cat, 2 bear) it shows the chosen one, in the skin,
// head wear, bag and weapon the save has equipped. The items are layers of
// the animal's rig chosen by their index (ItemCatalogue), so the head, bag
// and weapon "models" of each character are the rig's own.
#include <string>
#include <vector>

#include "core/CharacterLook.hpp"
#include "platform/scene/World.hpp"

class AnimalRig;

class Skin_ItemChange : public eng::Component {
 public:
  // The skins of each animal: palettes, 15 each ("" is the animal's own fur).
  std::vector<std::string> rabbitSkinArr, catSkinArr, bearSkinArr;
  // The rigs of the three models, by character kind.
  std::vector<eng::Ref<AnimalRig>> animalRenderArr;

  // When first active: the equipped look (through the hub), or, with no
  // save, the saved character kind in its starting look.
  void Start() override;
  // Shows look.typePlayer dressed as the look says; other kinds are ignored.
  void Dress(const CharacterLook& look);
  // The skins of one animal.
  const std::vector<std::string>& SkinsOf(int kind) const;
};
