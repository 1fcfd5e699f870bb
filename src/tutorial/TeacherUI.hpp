#pragma once
// The tutorial's demonstration gauge: 100 at the start, lowered by 30 (never
// below 0) by a tutorial control, with "-30" popping beside it; and a mask
// that keeps taps off the page until the demonstration has been tried.
#include "platform/scene/World.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

class TeacherUI : public eng::Component {
 public:
  int32_t airNum = 100;
  eng::Ref<eng::RectTransform> airColorRect;  // the gauge's fill
  eng::Ref<eng::Text> airNumText;
  eng::Ref<eng::Text> airGetShowText;
  eng::Ref<eng::GameObject> MaskClickObj;

  void ReduceAirNum();
  void MaskClose();
  void SetUIAirSliderShow(int nowNumAir);
  // The fill's upper-right offset: 5 canvas units a point, so full at 100 and
  // 500 units short at 0.
  void SetAirMove(int airNowNum);
};
