#pragma once
// Puts one part of a boss model in the level's colour skin: the part's art is
// drawn with the palette of the skin (red, yellow or blue) that the battle
// controller holds for the level's boss.
#include <array>
#include <string>

#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

class SetSkinMonster : public eng::Component {
 public:
  // The palette of each colour skin, by the skin index (catalogue index mod 3).
  std::array<std::string, 3> matArr{"boss_red", "boss_yellow", "boss_blue"};
  eng::Ref<eng::SpriteRenderer> renderMy;

  // Before the part is first drawn.
  void Start() override { SetSkin(); }
  // The renderer on this object takes the palette of the battle controller's
  // skin (skin 0 when there is no controller); a skin outside 0 to 2 is
  // reported and changes nothing.
  void SetSkin();
};
