/*
 * Plays the skill presentation as one tween sequence on unscaled time, started by each activation
 * of the panel. Awake records the resting alpha, fills, scales and heights; OnEnable reads the
 * controller's current skill, writes its costs and hands its picture to SkillEffect. Every tween
 * there runs from a fixed start to a recorded rest value. The last callback deactivates the panel,
 * so the next activation plays it again.
 */
#include "boss/ShowAtkBlack.hpp"

#include <algorithm>

#include "battle/UIDragon.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/tween/Shortcuts.hpp"

void ShowAtkBlack::Awake() {
  imageMy = GetComponent<eng::Image>();
  if (imageMy) restAlpha_ = imageMy->color().a;
  for (size_t i = 0; i < 4; ++i) {
    if (colorIconArr[i]) restFill_[i] = colorIconArr[i]->fillAmount();
    if (skillObjArr[i]) {
      restScale_[i] = skillObjArr[i]->localScale();
      restY_[i] = skillObjArr[i]->localPosition().y;
    }
  }
}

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

// With {5, 5, 0, 0} the red and yellow holders show "5/5" while blue and green are hidden; a
// hidden colour's label keeps its old text.
void ShowAtkBlack::SetTextNum(const std::array<int32_t, 4>& numArr) {
  for (size_t i = 0; i < numArr.size(); ++i) {
    eng::Image* icon = colorIconArr[i].get();
    eng::Transform* holder = icon ? icon->transform().parent() : nullptr;
    if (holder) holder->gameObject().SetActive(numArr[i] != 0);
    if (numArr[i] != 0 && colorNumArr[i])
      colorNumArr[i]->text = std::to_string(numArr[i]) + "/" + std::to_string(numArr[i]);
  }
}

// Joined rather than appended, so the fills run alongside the panel's fade instead of after it.
void ShowAtkBlack::Icon_ColorChange(eng::Sequence& seq) {
  for (size_t i = 0; i < colorIconArr.size(); ++i)
    if (colorIconArr[i]) seq.Join(eng::DOFillAmount(*colorIconArr[i], restFill_[i], 0.8f).From(0.f));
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
  // A presentation still under way would keep driving the same parts and fire its closing callback
  // into the new one.
  mSequence.Kill();
  mSequence = eng::NewSequence();
  mSequence.SetUpdate(true);
  // Keeps a negative kind from wrapping to a huge index; numSkill must also stay below 4, which
  // OnEnable checks.
  const size_t k = size_t(std::max(numSkill, 0));
  if (imageMy) mSequence.Append(eng::DOFade(*imageMy, restAlpha_, 1.f).From(0.f));
  Icon_ColorChange(mSequence);
  // With the panel's image present the steps take 1 s fade, 0.5 s scale, 0.3 s pause and 0.5 s
  // drop, 2.3 s in all.
  mSequence.Append(eng::DOScale(*gameSkillObj, restScale_[k], 0.5f).From(glm::vec3(0.f)).SetEase(eng::Ease::OutBounce));
  eng::Ref<eng::RectTransform> skill(gameSkillObj);
  if (numSkill == 0)
    mSequence.AppendCallback([skill] {
      eng::Debug::Log("烟雾");
      if (skill && skill->childCount() > 0) skill->GetChild(0)->gameObject().SetActive(true);
    });
  mSequence.AppendInterval(0.3f);
  mSequence.Append(eng::DOLocalMoveY(*gameSkillObj, restY_[k], 0.5f)
                       .From(kDropFrom)
                       .SetEase(eng::Ease::OutBounce));
  // The callback holds a reference it can test, not a bare pointer, since it runs seconds later.
  eng::Ref<eng::GameObject> panel(&gameObject());
  mSequence.AppendCallback([panel] {
    if (panel) panel->SetActive(false);
    if (UIDragon* ui = UIDragon::uiDragonInstance.get()) ui->JumpAtkIcon(-1);
  });
}
