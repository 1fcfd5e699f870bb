#pragma once
// Lets menu controls set animation parameters of the shown character preview
// ("name,value" or "name;value") and play a random animation.
#include <array>
#include <string>
#include <vector>

#include "platform/render/Animator.hpp"
#include "platform/scene/World.hpp"

class AnimatorController : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Animator>> animators;
  int aniIndexShow = 0;
  // The animation numbers a random pick chooses from.
  std::array<int, 9> arrAniNum{1, 3, 6, 7, 9, 10, 18, 20, 21};
  bool touchMy = false;
  int aniNumold = 0;

  void Start() override;

  void SetFloat(const std::string& parameter = "key,value");
  void SetInt(const std::string& parameter = "key,value");
  void SetBool(const std::string& parameter = "key,value");
  void SetTrigger(const std::string& parameter = "key,value");
  void RandomAni();
  int GetRangeNum(int maxNum, int minNum = 0);
  eng::Routine WaitButton();
  void SwapVisibility(eng::GameObject* obj);

  // "a,b;c" -> {"a", "b", "c"}
  static std::vector<std::string> Split(const std::string& s);

 private:
  eng::Animator* Shown() const;
};
