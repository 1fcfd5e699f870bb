#pragma once
// Lets menu controls set animation parameters of the shown character preview
// ("name,value" or "name;value") and play a random animation, and plays the
// shown preview's face cycle.
#include <array>
#include <string>
#include <vector>

#include "platform/render/Animator.hpp"
#include "platform/scene/World.hpp"

class ExampleSwapMaterials;

class AnimatorController : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Animator>> animators;
  int aniIndexShow = 0;
  // The animation numbers a random pick chooses from.
  std::array<int, 9> arrAniNum{1, 3, 6, 7, 9, 10, 18, 20, 21};
  bool touchMy = false;
  int aniNumold = 0;
  // The face changers of the previews, one per character kind.
  std::vector<eng::Ref<ExampleSwapMaterials>> faceChangePlayerArr;
  // How long each face of the cycle holds (seconds, by the face's index in
  // the cycle, wrapping): the face changes as the preview's idle plays.
  std::vector<float> faceHoldSeconds{2.4f, 0.12f, 1.6f, 1.3f, 2.0f, 0.1f, 0.14f, 0.1f, 1.8f, 0.7f, 1.9f, 1.1f};

  void Start() override;

  void SetFloat(const std::string& parameter = "key,value");
  void SetInt(const std::string& parameter = "key,value");
  void SetBool(const std::string& parameter = "key,value");
  void SetTrigger(const std::string& parameter = "key,value");
  void RandomAni();
  int GetRangeNum(int maxNum, int minNum = 0);
  eng::Routine WaitButton();
  void SwapVisibility(eng::GameObject* obj);
  // The shown preview's face steps on.
  void ChangeAniFace();
  // Runs the face cycle for as long as the controller is active.
  eng::Routine FaceCycle();

  // "a,b;c" -> {"a", "b", "c"}
  static std::vector<std::string> Split(const std::string& s);

 private:
  eng::Animator* Shown() const;
};
