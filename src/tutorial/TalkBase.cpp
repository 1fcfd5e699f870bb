/*
 * Awake puts the Chinese lines in use and notes the box's scale before hiding it, so that
 * TalkManage can later bring the box back to that size.
 */
#include "tutorial/TalkBase.hpp"

void TalkBase::Awake() {
  parentImageTrans = transform().parent();
  SetTalkTypeCopy(chaTalk);
  if (eng::Transform* box = parentImageTrans.get()) {
    imageScaleMy = box->localScale();
    box->gameObject().SetActive(false);
  }
}

void TalkBase::SetTalkTypeCopy(const std::vector<std::string>& targetIntarr) { showTalk = targetIntarr; }

void TalkBase::ChangeTalk(int talkIndex) {
  if (talkIndex == 0) SetTalkTypeCopy(chaTalk);
  if (talkIndex == 1) SetTalkTypeCopy(engTalk);
}
