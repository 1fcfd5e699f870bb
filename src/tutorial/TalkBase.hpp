#pragma once
// One dialogue box's lines, on an object inside the box: the Chinese lines
// (shown) and the English ones kept beside them. The box starts hidden.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/World.hpp"
#include "platform/ui/Text.hpp"

class TalkBase : public eng::Component {
 public:
  std::vector<std::string> chaTalk;
  std::vector<std::string> engTalk;
  std::vector<std::string> showTalk;  // the lines in use
  eng::Ref<eng::Text> talkTextMy;
  eng::Ref<eng::Transform> parentImageTrans;  // the box
  glm::vec3 imageScaleMy{1.f};

  void Awake() override;
  void SetTalkTypeCopy(const std::vector<std::string>& targetIntarr);
  // 0 the Chinese lines, 1 the English; any other value changes nothing.
  void ChangeTalk(int talkIndex);
};
