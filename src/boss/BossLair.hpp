#pragma once
// The boss's lair in the band at the top of the screen: keeps the lair's
// backdrop covering what the band's camera sees (its ground along the band's
// bottom) and the boss standing on that ground at a fixed share of the band's
// height, on any window shape and at any zoom of the band.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

class BossLair : public eng::Component {
 public:
  eng::Ref<eng::Camera> bandCamera;
  // Where the bosses stand: their models' anchor, the ground under their middle.
  eng::Ref<eng::Transform> stand;
  // The lair scenes, one shown at a time (the battle controller's background
  // monsters). The sprites under a scene are its mirrored copies that carry it
  // on at the sides of a wide window, in the order made: right, left, right,
  // left, each pair one scene's width further out.
  std::vector<eng::Ref<eng::SpriteRenderer>> backdrops;
  float feetShare = 0.145f;  // the feet above the band's bottom, as a share of its height
  float bossShare = 0.55f;   // a model's whole stage (4 model units tall) as a share of the band's height

  static constexpr float kStageHeight = 4.f;           // model units
  static constexpr glm::vec2 kBackdropArt{2.8125f, 1.f};  // the scenes' shape

  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }
  void Fit();
};
