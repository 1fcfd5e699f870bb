#pragma once
// A copy over the HUD of a sprite that falls through the column (a falling
// stone, a fireball): the HUD's counters lie over the board's top rows, and
// what falls there must be seen the whole way down. The copy is drawn on the
// layer the fight's screen gives (over the counters), where the board's
// camera shows the sprite, at its size, turn and colour, while the sprite is
// shown; it never changes the sprite.
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"

class HudMirror : public eng::Component {
 public:
  // The layer the copies go on: an object stretched over its canvas.
  static inline eng::Ref<eng::Transform> layer;

  eng::Ref<eng::SpriteRenderer> source;  // the sprite copied

  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  eng::Ref<eng::Image> copy_;
};
