/*
 * ReduceAirNum lowers the value and hands it to SetUIAirSliderShow, which writes the number and
 * moves the fill.
 */
#include "tutorial/TeacherUI.hpp"

#include <algorithm>
#include <string>

#include "presentation/AudioButtonManage.hpp"
#include "presentation/EffectPops.hpp"

void TeacherUI::ReduceAirNum() {
  // Presses give 70, 40, 10 and then 0, because 10 - 30 is held at 0.
  airNum = std::max(0, airNum - 30);
  SetUIAirSliderShow(airNum);
  if (eng::Text* t = airGetShowText.get()) {
    t->text = "-30";
    EffectPops::EffectText(t);
  }
  AudioButtonManage::Play(AudioButtonManage::kClick);
}

void TeacherUI::MaskClose() {
  if (MaskClickObj) MaskClickObj->SetActive(false);
}

void TeacherUI::SetUIAirSliderShow(int nowNumAir) {
  if (eng::Text* t = airNumText.get()) t->text = std::to_string(nowNumAir);
  SetAirMove(nowNumAir);
}

void TeacherUI::SetAirMove(int airNowNum) {
  // At 40 the offset is 200 - 500 = -300.
  if (eng::RectTransform* r = airColorRect.get()) r->SetOffsetMax({5.f * float(airNowNum) - 500.f, 0.f});
}
