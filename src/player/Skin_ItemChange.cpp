/*
 * Start takes the equipped look, or builds one from the saved kind when there is none, and hands
 * it to Dress. Dress shows the child model of that kind and writes the item choices into its rig.
 * The kind indexes the children, the rigs and the choice of skin list alike, so all three must
 * keep the same order.
 */
#include "player/Skin_ItemChange.hpp"

#include "core/MainParameter.hpp"
#include "platform/scene/Debug.hpp"
#include "player/AnimalRig.hpp"
#include "player/CharactorControl.hpp"

void Skin_ItemChange::Start() {
  CharacterLook look;
  if (!MainParameter::EquippedLook(look)) look = CharacterLook{CharactorControl::SavedKind()};
  Dress(look);
}

const std::vector<std::string>& Skin_ItemChange::SkinsOf(int kind) const {
  return kind == 0 ? rabbitSkinArr : kind == 1 ? catSkinArr : bearSkinArr;
}

void Skin_ItemChange::Dress(const CharacterLook& look) {
  const int c = look.typePlayer;
  if (c < 0 || c > 2) {
    eng::Debug::LogWarning("Skin_ItemChange: no character of kind " + std::to_string(c));
    return;
  }
  const auto& children = transform().children();
  for (int i = 0; i < 3 && i < int(children.size()); ++i) children[size_t(i)]->gameObject().SetActive(i == c);
  if (c >= int(animalRenderArr.size()) || !animalRenderArr[size_t(c)]) return;
  AnimalRig& rig = *animalRenderArr[size_t(c)];
  const auto& skins = SkinsOf(c);
  // An index outside the list, such as -1, gives the empty name instead of reading past the end.
  rig.skin = look.skinEquiptId >= 0 && look.skinEquiptId < int(skins.size()) ? skins[size_t(look.skinEquiptId)] : "";
  rig.head = look.headEquiptId;
  rig.bag = look.bagEquiptId;
  rig.weapon = look.weaponEquiptId;
}
