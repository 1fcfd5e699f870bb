#pragma once
// One picture set of the tutorial (each set is an object template): its
// pages in showing order and the image that shows them. Beside each page, its
// caption and the objects drawn with that page only (a pointing hand, a
// demonstration); both lists may be shorter than the pages.
#include <string>
#include <vector>

#include "platform/render/SpriteRef.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

class TeacherImageBase : public eng::Component {
 public:
  std::vector<eng::SpriteRef> teacherSprite;
  eng::Ref<eng::Image> imageBaseTeacher;

  std::vector<std::string> teacherCaption;
  eng::Ref<eng::Text> captionText;
  eng::Ref<eng::Text> pageNumText;  // "2/3"
  std::vector<eng::Ref<eng::GameObject>> pageObjArr;
  // What the next tap does: nextHint under a page, lastHint under the last.
  eng::Ref<eng::Text> hintText;
  std::string nextHint, lastHint;

  int pageCount() const { return int(teacherSprite.size()); }
  // Shows page index: its picture, caption and objects; hides the others'.
  void ShowPage(int index);
};
