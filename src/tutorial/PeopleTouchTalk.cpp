/*
 * TouchTalk shows one line and sets touchBool, and TalkImageEffect queues the pop and the closing
 * on one sequence. The end of that sequence clears the flag and hides the bubble, which lets the
 * next tap in. Start must have found the bubble first, or taps do nothing.
 */
#include "tutorial/PeopleTouchTalk.hpp"

#include "platform/scene/Debug.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "presentation/AudioButtonManage.hpp"

void PeopleTouchTalk::Start() {
  rectMy_Sq = eng::NewSequence();
  if (eng::Text* t = showText.get())
    if (eng::Transform* p = t->transform().parent()) parentObj = &p->gameObject();
  if (parentObj) origenScale = parentObj->transform().localScale();
}

void PeopleTouchTalk::TouchTalk() {
  // The test for an empty list also keeps the two remainders below from dividing by zero.
  if (touchBool || talkMain.empty() || !parentObj) return;
  touchBool = true;
  eng::Debug::Log("按下");
  parentObj->SetActive(true);
  if (eng::Text* t = showText.get()) t->text = talkMain[size_t(talkNum) % talkMain.size()];
  TalkImageEffect();
  talkNum = (talkNum + 1) % int32_t(talkMain.size());
  AudioButtonManage::Play(AudioButtonManage::kTalk);
}

void PeopleTouchTalk::TalkImageEffect() {
  eng::GameObject* bubble = parentObj.get();
  if (!bubble) return;
  eng::Transform& t = bubble->transform();
  // A sequence that has played out is gone: the next bubble gets a new one.
  if (!rectMy_Sq.IsActive()) rectMy_Sq = eng::NewSequence();
  t.SetLocalScale(origenScale);
  eng::Ref<PeopleTouchTalk> self(this);
  rectMy_Sq.SetLink(&gameObject());
  rectMy_Sq.Append(eng::DOScale(t, origenScale, 0.2f).From(origenScale * 0.3f).SetEase(eng::Ease::OutBack));
  // With the pop, the delay and the shrink, the bubble stays 0.2 + 1 + 0.2 = 1.4 s.
  rectMy_Sq.Append(eng::DOScale(t, origenScale * 0.8f, 0.2f).SetDelay(1.f).OnComplete([self] {
    if (!self) return;
    self->touchBool = false;
    if (self->parentObj) self->parentObj->SetActive(false);
  }));
}
