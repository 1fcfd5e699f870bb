/*
 * Compares the saved coin count with the label's text every frame and sets the text only when they
 * differ.
 */
#include "presentation/CoinTotalText.hpp"

#include <string>

#include "platform/ui/Text.hpp"
#include "progress/WriteInfo.hpp"

void CoinTotalText::LateUpdate() {
  WriteInfo* save = WriteInfo::writeInfoInstance.get();
  if (!label || !save) return;
  const std::string s = std::to_string(save->gameLevelStatus.coinNum);
  if (label->GetText() != s) label->SetText(s);
}
