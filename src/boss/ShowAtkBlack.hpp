#pragma once
// The skill overlay: a dark panel over the screen that presents the skill the
// player is charging (the battle controller's current kind) with what it
// costs in each cube colour. A backdrop turns behind it, the panel fades in,
// the colour icons fill, the skill's picture bounces in and drops into place;
// then the panel closes itself. It plays on unscaled time, so it plays while
// the game is paused.
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

class ShowAtkBlack : public eng::Component {
 public:
  std::array<eng::Ref<eng::RectTransform>, 4> skillObjArr;  // one picture per skill kind
  std::array<eng::Ref<eng::Text>, 4> colorNumArr;           // cost labels: red, yellow, blue, green
  std::array<eng::Ref<eng::Image>, 4> colorIconArr;         // each one's parent holds icon and label
  // The cost of each skill kind in each colour (red, yellow, blue, green).
  std::array<std::array<int32_t, 4>, 4> numStr{{{10, 10, 10, 10}, {5, 5, 5, 5}, {0, 0, 5, 5}, {5, 5, 0, 0}}};
  eng::Ref<eng::Image> imageMy;
  int32_t numSkill = 0;
  eng::Ref<eng::RectTransform> rotateTrans;  // turns behind the skill
  eng::Sequence mSequence;

  static constexpr float kDropFrom = 150.f;  // canvas units above its place

  // Takes the resting look of its parts too: every presentation plays to it,
  // even one that starts while another is under way.
  void Awake() override;
  void OnEnable() override;

  // Shows the colours a skill costs: a colour it does not need is hidden, the
  // others read "cost/cost".
  void SetTextNum(const std::array<int32_t, 4>& numArr);
  void SkillEffect(eng::RectTransform* gameSkillObj);
  void Icon_ColorChange(eng::Sequence& seq);

 private:
  float restAlpha_ = 1.f;
  std::array<float, 4> restFill_{1.f, 1.f, 1.f, 1.f};
  std::array<glm::vec3, 4> restScale_{};
  std::array<float, 4> restY_{};
};
