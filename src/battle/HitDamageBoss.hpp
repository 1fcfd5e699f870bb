#pragma once
// A flying damage number: each time it is shown it drops into its place with
// the damage it carries, jumps to the boss, takes that damage off the boss's
// health and goes back into its pool.
#include <glm/glm.hpp>

#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

class HitDamageBoss : public eng::Component {
 public:
  glm::vec2 origenPos{0.f};  // its local position when it was made
  eng::Ref<eng::Text> textMy;  // the text of its first child
  eng::Ref<eng::RectTransform> rectMy;
  eng::Sequence rectMy_Sq;

  static constexpr float kDropSeconds = 0.2f;
  static constexpr float kJumpSeconds = 0.5f;
  // Where the number lands: the boss, on the reference screen.
  static constexpr glm::vec2 kTarget{60.f, 738.f};

  void Awake() override;
  void OnEnable() override;
  void SetTextJump(int damageNum);
};
