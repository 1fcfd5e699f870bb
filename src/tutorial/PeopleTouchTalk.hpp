#pragma once
// A character that speaks when tapped: its next line shows in a speech bubble
// that pops up, stays about a second and goes; taps meanwhile are ignored.
// The lines go round.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Text.hpp"

class PeopleTouchTalk : public eng::Component {
 public:
  std::vector<std::string> talkMain;
  int32_t talkNum = 0;  // the next line
  eng::Ref<eng::Text> showText;
  glm::vec3 origenScale{1.f};       // the bubble's scale as made
  eng::Sequence rectMy_Sq;
  eng::Ref<eng::GameObject> parentObj;  // the bubble
  bool touchBool = false;           // a bubble shows

  void Start() override;
  void TouchTalk();  // the tap
  void TalkImageEffect();
};
