#include "boss/ShowAtkBlack.hpp"

#include "battle/UIDragon.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/tween/Shortcuts.hpp"

void ShowAtkBlack::OnEnable() {
  const UIDragon* ui = UIDragon::uiDragonInstance.get();
  numSkill = ui ? ui->nowSkillNum : 0;
  if (numSkill < 0 || numSkill >= int(numStr.size())) {
    eng::Debug::LogWarning("ShowAtkBlack: no skill " + std::to_string(numSkill) + " to present");
    return;
  }
  SetTextNum(numStr[size_t(numSkill)]);
  SkillEffect(skillObjArr[size_t(numSkill)].get());
}

void ShowAtkBlack::SetTextNum(const std::array<int32_t, 4>& numArr) {
  for (size_t i = 0; i < numArr.size(); ++i) {
    eng::Image* icon = colorIconArr[i].get();
    eng::Transform* holder = icon ? icon->transform().parent() : nullptr;
    if (holder) holder->gameObject().SetActive(numArr[i] != 0);
    if (numArr[i] != 0 && colorNumArr[i])
      colorNumArr[i]->text = std::to_string(numArr[i]) + "/" + std::to_string(numArr[i]);
  }
}

void ShowAtkBlack::Icon_ColorChange(eng::Sequence& seq) {
  for (auto& icon : colorIconArr)
    if (icon) seq.Join(eng::DOFillAmount(*icon, icon->fillAmount(), 0.8f).From(0.f));
}

void ShowAtkBlack::SkillEffect(eng::RectTransform* gameSkillObj) {
  if (rotateTrans) {
    rotateTrans->gameObject().SetActive(true);
    eng::DOLocalRotate(*rotateTrans, {0.f, 0.f, 360.f}, 1.5f).SetRelative().SetUpdate(true);
  }
  // Only the skill presented shows.
  for (auto& s : skillObjArr)
    if (s && s.get() != gameSkillObj) s->gameObject().SetActive(false);
  if (!gameSkillObj) return;
  gameSkillObj->gameObject().SetActive(true);
  mSequence.Kill();
  mSequence = eng::NewSequence();
  mSequence.SetUpdate(true);
  if (imageMy) mSequence.Append(eng::DOFade(*imageMy, imageMy->color().a, 1.f).From(0.f));
  Icon_ColorChange(mSequence);
  mSequence.Append(eng::DOScale(*gameSkillObj, gameSkillObj->localScale(), 0.5f).From(glm::vec3(0.f))
                       .SetEase(eng::Ease::OutBounce));
  eng::Ref<eng::RectTransform> skill(gameSkillObj);
  if (numSkill == 0)
    mSequence.AppendCallback([skill] {
      eng::Debug::Log("烟雾");
      if (skill && skill->childCount() > 0) skill->GetChild(0)->gameObject().SetActive(true);
    });
  mSequence.AppendInterval(0.3f);
  mSequence.Append(eng::DOLocalMoveY(*gameSkillObj, gameSkillObj->localPosition().y, 0.5f)
                       .From(kDropFrom)
                       .SetEase(eng::Ease::OutBounce));
  eng::Ref<eng::GameObject> panel(&gameObject());
  mSequence.AppendCallback([panel] {
    if (panel) panel->SetActive(false);
    if (UIDragon* ui = UIDragon::uiDragonInstance.get()) ui->JumpAtkIcon(-1);
  });
}
