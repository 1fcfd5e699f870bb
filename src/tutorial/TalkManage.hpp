#pragma once
// The level map's dialogues, on an object whose full-screen image catches
// taps while one runs. The first visit plays dialogue 0: the map is locked,
// each tap shows the next line with a pop, and the tap after the last line
// closes the box, saves the dialogue as seen and unlocks the map. A dialogue
// already seen shows nothing. While one runs, a hint says what a tap does.
#include <functional>
#include <vector>

#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"

class TalkBase;

class TalkManage : public eng::Component {
 public:
  using TalkOverFunc = std::function<void()>;

  std::vector<eng::Ref<TalkBase>> talkArr;  // 0: the first-visit dialogue
  eng::Ref<TalkBase> basePlayTalk;
  int32_t talkNowNum = 0;  // the next line
  TalkOverFunc Talk_Over_Func;
  eng::Ref<eng::Image> btnImage;
  // "点击屏幕继续", shown with the box: before its first line too.
  eng::Ref<eng::GameObject> tapHint;

  void Start() override;
  void OpenTalk();
  void PlayTalkShow();  // the tap
  void CloseTalk();
  void FirstTalkOver();
  void TalkSaveClear(int talk_Num);
  void TalkImageEffect();
  void SetTalkDestroy_OtherSet(bool talkBool);
  void IntPlayTalk();
  // A dialogue is on screen.
  bool Running() const;
};
