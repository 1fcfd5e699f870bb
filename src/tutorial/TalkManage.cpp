/*
 * Steps one dialogue through its lines, with basePlayTalk as the dialogue and talkNowNum as the
 * place in it. OpenTalk picks the dialogue, locks the map and stores what to do at the end.
 * PlayTalkShow then moves on one line a call until none is left, and CloseTalk runs the stored
 * function before it hides the box and this object.
 */
#include "tutorial/TalkManage.hpp"

#include "platform/tween/Shortcuts.hpp"
#include "presentation/AudioButtonManage.hpp"
#include "presentation/ProgressLink.hpp"
#include "tutorial/TalkBase.hpp"

void TalkManage::Start() {
  btnImage = GetComponent<eng::Image>();
  OpenTalk();
}

void TalkManage::OpenTalk() {
  if (ProgressLink::TalkSeen(0)) return;
  if (talkArr.empty() || !talkArr[0]) return;
  ProgressLink::SetMapMask(true);
  basePlayTalk = talkArr[0];
  eng::Ref<TalkManage> self(this);
  Talk_Over_Func = [self] {
    if (self) self->FirstTalkOver();
  };
  SetTalkDestroy_OtherSet(true);
}

void TalkManage::SetTalkDestroy_OtherSet(bool talkBool) {
  if (eng::Image* im = btnImage.get()) im->raycastTarget = talkBool;
  if (eng::GameObject* hint = tapHint.get()) hint->SetActive(talkBool);
  TalkBase* talk = basePlayTalk.get();
  eng::Transform* box = talk ? talk->parentImageTrans.get() : nullptr;
  if (!box) return;
  box->gameObject().SetActive(talkBool);
  // At scale 0 the box is active but unseen until the first line's pop restores imageScaleMy.
  if (talkBool) box->SetLocalScale(glm::vec3(0.f));
}

void TalkManage::PlayTalkShow() {
  TalkBase* talk = basePlayTalk.get();
  if (!talk) return;
  // With three lines, the fourth call finds talkNowNum at 3 and closes.
  if (talkNowNum >= int32_t(talk->showTalk.size())) {
    CloseTalk();
    return;
  }
  if (eng::Text* t = talk->talkTextMy.get()) t->text = talk->showTalk[size_t(talkNowNum)];
  TalkImageEffect();
  talkNowNum += 1;
  AudioButtonManage::Play(AudioButtonManage::kTalk);
}

void TalkManage::TalkImageEffect() {
  TalkBase* talk = basePlayTalk.get();
  eng::Transform* box = talk ? talk->parentImageTrans.get() : nullptr;
  if (!box) return;
  // A quick tap can land during the last pop, whose tween would fight the new one over the scale.
  eng::DOKill(*box);
  box->SetLocalScale(talk->imageScaleMy);
  eng::DOScale(*box, talk->imageScaleMy, 0.3f).From(talk->imageScaleMy * 0.6f).SetEase(eng::Ease::OutBack);
}

void TalkManage::CloseTalk() {
  if (Talk_Over_Func) Talk_Over_Func();
  SetTalkDestroy_OtherSet(false);
  gameObject().SetActive(false);
}

void TalkManage::FirstTalkOver() {
  TalkSaveClear(0);
  ProgressLink::SetMapMask(false);
}

void TalkManage::TalkSaveClear(int talk_Num) { ProgressLink::SaveTalkSeen(talk_Num); }

void TalkManage::IntPlayTalk() { talkNowNum = 0; }

bool TalkManage::Running() const {
  const TalkBase* talk = basePlayTalk.get();
  const eng::Transform* box = talk ? talk->parentImageTrans.get() : nullptr;
  return isActiveAndEnabled() && box && box->gameObject().activeInHierarchy();
}
