/*
 * Fills in one tutorial page from lists indexed by page number, with teacherSprite alone setting
 * the page count.
 */
#include "tutorial/TeacherImageBase.hpp"

void TeacherImageBase::ShowPage(int index) {
  if (index < 0 || index >= pageCount()) return;
  if (eng::Image* im = imageBaseTeacher.get()) im->sprite = teacherSprite[size_t(index)];
  if (eng::Text* t = captionText.get())
    t->text = size_t(index) < teacherCaption.size() ? teacherCaption[size_t(index)] : std::string();
  if (eng::Text* n = pageNumText.get())
    n->text = std::to_string(index + 1) + "/" + std::to_string(pageCount());
  // An empty lastHint falls back to nextHint. With three pages, only index 2 can take lastHint.
  if (eng::Text* h = hintText.get()) h->text = index + 1 == pageCount() && !lastHint.empty() ? lastHint : nextHint;
  for (size_t i = 0; i < pageObjArr.size(); ++i)
    if (eng::GameObject* o = pageObjArr[i].get()) o->SetActive(int(i) == index);
}
