/*
 * Turns text arguments from menu controls into parameter changes on one preview animator, picked
 * by aniIndexShow, which Start loads from the saved kind. The setters share one path: Split cuts
 * the argument, ValueOf checks that a name and value are there, the value is parsed, and Shown
 * supplies the animator. Bad input ends in a logged warning and no change. Two coroutines run
 * beside this: one paces random animations, the other steps the preview's face.
 */
#include "player/AnimatorController.hpp"

#include <cstdlib>

#include "platform/scene/Debug.hpp"
#include "player/CharactorControl.hpp"
#include "player/ExampleSwapMaterials.hpp"

void AnimatorController::Start() {
  aniIndexShow = CharactorControl::SavedKind();
  if (!faceChangePlayerArr.empty()) StartCoroutine("FaceCycle", FaceCycle());
}

std::vector<std::string> AnimatorController::Split(const std::string& s) {
  // Starting with one empty part means the result is never empty, so parts[0] exists even for "".
  // Separators next to each other give empty parts: "a,,b" becomes "a", "", "b".
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == ',' || c == ';')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

eng::Animator* AnimatorController::Shown() const {
  // The index is a saved kind, not one checked against this list, so callers must handle the null
  // returned here.
  if (aniIndexShow < 0 || aniIndexShow >= int(animators.size())) {
    eng::Debug::LogWarning("AnimatorController: no preview animator for kind " + std::to_string(aniIndexShow));
    return nullptr;
  }
  return animators[size_t(aniIndexShow)].get();
}

namespace {
// The value part, or a message naming the bad argument.
bool ValueOf(const std::vector<std::string>& parts, const std::string& arg, std::string& out) {
  if (parts.size() < 2 || parts[0].empty()) {
    eng::Debug::LogWarning("AnimatorController: expected \"name,value\", got \"" + arg + "\"");
    return false;
  }
  out = parts[1];
  return true;
}
}  // namespace

void AnimatorController::SetFloat(const std::string& parameter) {
  auto parts = Split(parameter);
  std::string v;
  if (!ValueOf(parts, parameter, v)) return;
  char* end = nullptr;
  const float f = std::strtof(v.c_str(), &end);
  // Only text with no leading number is refused; "1.5x" still sets 1.5.
  if (end == v.c_str()) {
    eng::Debug::LogWarning("AnimatorController: \"" + v + "\" is not a number (in \"" + parameter + "\")");
    return;
  }
  if (auto* a = Shown()) a->SetFloat(parts[0], f);
}

void AnimatorController::SetInt(const std::string& parameter) {
  auto parts = Split(parameter);
  std::string v;
  if (!ValueOf(parts, parameter, v)) return;
  char* end = nullptr;
  // Base 10 parsing stops at the first non-digit, so "3.7" sets 3.
  const long i = std::strtol(v.c_str(), &end, 10);
  if (end == v.c_str()) {
    eng::Debug::LogWarning("AnimatorController: \"" + v + "\" is not a whole number (in \"" + parameter + "\")");
    return;
  }
  if (auto* a = Shown()) a->SetInteger(parts[0], int(i));
}

void AnimatorController::SetBool(const std::string& parameter) {
  auto parts = Split(parameter);
  std::string v;
  if (!ValueOf(parts, parameter, v)) return;
  if (v != "True" && v != "False" && v != "true" && v != "false") {
    eng::Debug::LogWarning("AnimatorController: \"" + v + "\" is not True or False (in \"" + parameter + "\")");
    return;
  }
  if (auto* a = Shown()) a->SetBool(parts[0], v == "True" || v == "true");
}

void AnimatorController::SetTrigger(const std::string& parameter) {
  auto parts = Split(parameter);
  // A trigger needs no value, so ValueOf is skipped and parts after the name are ignored.
  if (auto* a = Shown()) a->SetTrigger(parts[0]);
}

void AnimatorController::RandomAni() {
  // touchMy drops further calls until WaitButton clears it a second later.
  if (touchMy) return;
  StartCoroutine("WaitButton", WaitButton());
  touchMy = true;
  const int i = GetRangeNum(9, 0);
  aniNumold = arrAniNum[size_t(i)];
  SetInt("animation," + std::to_string(aniNumold));
}

int AnimatorController::GetRangeNum(int maxNum, int minNum) {
  if (maxNum < minNum) {
    eng::Debug::Log("随机值参数大小不对");
    return 0;
  }
  const int r = world().random.Range(minNum, maxNum);
  return r == aniNumold ? 0 : r;
}

eng::Routine AnimatorController::WaitButton() {
  co_await eng::WaitSeconds(1.f);
  touchMy = false;
}

void AnimatorController::SwapVisibility(eng::GameObject* obj) {
  if (obj) obj->SetActive(!obj->activeSelf());
}

void AnimatorController::ChangeAniFace() {
  if (aniIndexShow < 0 || aniIndexShow >= int(faceChangePlayerArr.size())) return;
  if (ExampleSwapMaterials* f = faceChangePlayerArr[size_t(aniIndexShow)].get()) f->SetFaceNum();
}

eng::Routine AnimatorController::FaceCycle() {
  for (;;) {
    // The one second default keeps the loop waiting when no face changer or hold time is
    // available.
    float hold = 1.f;
    if (aniIndexShow >= 0 && aniIndexShow < int(faceChangePlayerArr.size()) && !faceHoldSeconds.empty())
      if (ExampleSwapMaterials* f = faceChangePlayerArr[size_t(aniIndexShow)].get())
        hold = faceHoldSeconds[size_t(f->faceNum) % faceHoldSeconds.size()];
    co_await eng::WaitSeconds(hold);
    ChangeAniFace();
  }
}
