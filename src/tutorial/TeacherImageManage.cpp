/*
 * Makes a picture set from a template, turns its pages on taps and calls teacherOverFunc once they
 * run out. A level's set and the help set share this path and differ in the function stored: the
 * level's also notes the tutorial as shown and runs onLevelSetRead, while the help's just closes.
 * While waitsForStart is set, page taps do nothing until StartTap or the help set clears it.
 */
#include "tutorial/TeacherImageManage.hpp"

#include "core/MainParameter.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "presentation/AudioButtonManage.hpp"
#include "presentation/ProgressLink.hpp"
#include "tutorial/TeacherImageBase.hpp"

int TeacherImageManage::SetForLevel(int level) {
  // Set 1 has no case because TeacherFunc2Open opens it, so level 1 gets set 2 and level 2 gets
  // none.
  switch (level) {
    case 0: return 0;
    case 1: return 2;
    case 5: return 3;
    case 10: return 4;
    case 18: return 5;
    case 23: return 6;
    default: return -1;
  }
}

void TeacherImageManage::Start() {
  if (!teacherBase) ShowTeacher();
}

void TeacherImageManage::ShowTeacher() {
  const int level = ProgressLink::LevelNum();
  const int set = SetForLevel(level);
  if (set < 0 || ProgressLink::TutorialShown(level)) {
    CloseTeacher();
    return;
  }
  TeacherFuncSet(set);
  if (!teacherBase) return;
  eng::Ref<TeacherImageManage> self(this);
  teacherOverFunc = [self, set, level] {
    if (!self) return;
    ProgressLink::NoteTutorialShown(level);
    // Copied before closing, which destroys the object that holds it, and run last.
    auto then = self->onLevelSetRead;
    if (set == 0)
      self->TeacherOverFirst();
    else
      self->TeacherOverCommon();
    if (then) then();
  };
  SetHints(holdForStart ? fightHint : nextHint);
  if (!holdForStart) return;
  // Hidden, letting taps through to the start mask, until the start tap.
  waitsForStart = true;
  Catch(false);
}

void TeacherImageManage::Catch(bool on) {
  if (auto* im = GetComponent<eng::Image>()) {
    im->SetEnabled(on);
    if (on) im->raycastTarget = true;
  }
  if (auto* b = GetComponent<eng::Button>()) b->SetEnabled(on);
  if (eng::Image* shade = shadeImage.get()) shade->SetEnabled(on);
}

void TeacherImageManage::StartTap() {
  if (!waitsForStart || !teacherBase) return;
  // Cleared before the page call, which returns at once while it is set.
  waitsForStart = false;
  Catch(true);
  PlayTouchChangeImage();
}

void TeacherImageManage::SetHints(const std::string& last) {
  if (TeacherImageBase* set = teacherBase.get()) {
    set->nextHint = nextHint;
    set->lastHint = last;
  }
}

void TeacherImageManage::TeacherFuncSet(int indexNum) {
  if (indexNum < 0 || size_t(indexNum) >= teacherBaseArr.size() || !teacherBaseArr[size_t(indexNum)]) {
    eng::Debug::LogWarning("tutorial: there is no picture set " + std::to_string(indexNum));
    return;
  }
  // One set at a time: the help set may replace a level's set that is still open.
  if (teacherBase) world().Destroy(&teacherBase->gameObject());
  eng::GameObject* o = world().Instantiate(teacherBaseArr[size_t(indexNum)], caversParent.get());
  teacherBase = o ? o->GetComponentInChildren<TeacherImageBase>(true) : nullptr;
  if (!teacherBase || !teacherBase->imageBaseTeacher) {
    eng::Debug::LogWarning("tutorial: picture set " + std::to_string(indexNum) + " has no page image");
    return;
  }
  openSet = indexNum;
  nowImage = 0;
  eng::Transform& page = teacherBase->imageBaseTeacher->transform();
  // Read before the scale drops to 0, as ChangeImageEffect brings each page back to this size.
  origenScale = page.localScale();
  // Nothing of the pages shows until the first tap.
  page.SetLocalScale(glm::vec3(0.f));
}

void TeacherImageManage::PlayTouchChangeImage() {
  TeacherImageBase* set = teacherBase.get();
  if (!set || waitsForStart) return;
  // In a set of two pages, the first two taps show indexes 0 and 1, and the third finds nowImage
  // at 2 and ends the set.
  if (nowImage >= set->pageCount()) {
    if (teacherOverFunc) teacherOverFunc();
    nowImage = 0;
    return;
  }
  set->ShowPage(nowImage);
  ChangeImageEffect();
  nowImage += 1;
  AudioButtonManage::Play(AudioButtonManage::kPage);
}

void TeacherImageManage::ChangeImageEffect() {
  if (!teacherBase || !teacherBase->imageBaseTeacher) return;
  eng::Transform& page = teacherBase->imageBaseTeacher->transform();
  eng::DOKill(page);
  page.SetLocalScale(origenScale);
  // Unscaled: the help set may be read while the game stands paused.
  eng::DOScale(page, origenScale, 0.3f).From(origenScale * 0.6f).SetEase(eng::Ease::OutBack).SetUpdate(true);
}

void TeacherImageManage::TeacherFunc2Open() {
  if (auto* hub = MainParameter::parameterInstance.get()) hub->RunGameFalse();
  // A level's set may still be waiting for the start tap; left set, the flag would block the help
  // pages too.
  waitsForStart = false;
  Catch(true);
  TeacherFuncSet(1);
  // Comes after TeacherFuncSet because the hints are written into the set it has just made.
  SetHints(closeHint);
  eng::Ref<TeacherImageManage> self(this);
  teacherOverFunc = [self] {
    if (self) self->TeacherOverCommon();
  };
}

void TeacherImageManage::TeacherOverFirst() {
  if (teacherBase) teacherBase->gameObject().SetActive(false);
  if (auto* im = GetComponent<eng::Image>()) im->raycastTarget = false;
  CloseTeacher();
}

void TeacherImageManage::TeacherOverCommon() { CloseTeacher(); }

void TeacherImageManage::CloseTeacher() {
  eng::Transform* parent = transform().parent();
  // The parent takes the shade and pages with it; without a parent, the tap area removes itself
  // alone.
  world().Destroy(parent ? &parent->gameObject() : &gameObject());
}
