/*
 * PopText chains two tweens, a swell and then a one-second hold that ends by disabling the text;
 * EffectText is the same pop after the text's own tweens are killed. EffectActNumImage is separate
 * and only moves an image.
 */
#include "presentation/EffectPops.hpp"

#include "platform/tween/Shortcuts.hpp"
#include "platform/ui/RectTransform.hpp"

void EffectPops::EffectText(eng::Text* targetText) { PopText(targetText, true); }

void EffectPops::PopText(eng::Text* targetText, bool killTweens) {
  if (!targetText) return;
  targetText->SetEnabled(true);
  if (killTweens) eng::DOKill(*targetText);
  eng::Transform& t = targetText->transform();
  // A repeated pop would otherwise start from the 1.5 the last one left.
  t.SetLocalScale(glm::vec3(1.f));
  eng::Ref<eng::Text> text(targetText);
  eng::GameObject* holder = &targetText->gameObject();
  eng::DOScale(t, 1.5f, 0.3f).SetEase(eng::Ease::OutBack).OnComplete([text, holder] {
    // The plain holder pointer is used only past this test, so it is not touched once the text is
    // gone.
    if (!text) return;
    // The hold is a plain one-second tween of its own: a later pop does not end it.
    eng::DOVirtualFloat(1.f, 0.f, 1.f, [](float) {}).SetLink(holder).OnComplete([text] {
      if (text) text->SetEnabled(false);
    });
  });
}

void EffectPops::EffectActNumImage(eng::Image* imageTarget, float Y_target) {
  if (!imageTarget) return;
  auto* rt = imageTarget->rectTransform();
  if (!rt) return;
  rt->SetAnchoredPosition({rt->anchoredPosition().x, Y_target + 10.f});
  eng::DOAnchorPosY(*rt, Y_target, 0.3f).SetEase(eng::Ease::InOutBack);
}
