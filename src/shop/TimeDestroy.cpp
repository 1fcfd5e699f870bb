/*
 * Puts a shop result into the window's text, switches the celebration on for result 0 alone, and
 * starts a coroutine that grows the text, waits, and ends in the same Close that a tap uses.
 */
#include "shop/TimeDestroy.hpp"

#include "platform/scene/Debug.hpp"
#include "platform/tween/Shortcuts.hpp"

void TimeDestroy::ResultMy(int typeResult) {
  // The type indexes kMessages, so 0 to 3 pass; 4 or -1 is logged and changes nothing.
  if (typeResult < 0 || typeResult >= int(kMessages.size())) {
    eng::Debug::LogWarning("TimeDestroy: no result message " + std::to_string(typeResult));
    return;
  }
  if (successText) successText->SetText(kMessages[size_t(typeResult)]);
  if (particleObj) {
    // Started again for a purchase that follows another.
    particleObj->SetActive(false);
    particleObj->SetActive(typeResult == 0);
  }
  StartCoroutine("EffectText", EffectText());
}

eng::Routine TimeDestroy::EffectText() {
  if (successText) {
    successText->SetEnabled(true);
    eng::DOKill(successText->transform());
    // Back to 1 first, since an earlier growth may have left any scale up to 1.5.
    successText->transform().SetLocalScale(glm::vec3(1.f));
    eng::DOScale(successText->transform(), kGrowTo, kGrowSeconds);
  }
  // The second runs from the start of the growth, which plays meanwhile.
  co_await eng::WaitSeconds(kHoldSeconds);
  Close();
}

void TimeDestroy::Close() {
  if (successText) successText->SetEnabled(false);
  gameObject().SetActive(false);
}

std::string TimeDestroy::message() const {
  if (!gameObject().activeInHierarchy() || !successText || !successText->enabled()) return "";
  return successText->GetText();
}
