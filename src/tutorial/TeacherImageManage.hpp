#pragma once
// The picture tutorial at the start of a level, on its tap area (whose parent
// is the whole tutorial). Which set shows depends on the level; each tap shows
// the next page with a pop, and the tap after the last page ends the tutorial
// and removes it from the scene. A level without a set removes it at once.
// Set 1 opens on demand (the help button), which stops the run.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/World.hpp"

class TeacherImageBase;

class TeacherImageManage : public eng::Component {
 public:
  using TeacherOver = std::function<void()>;

  int32_t nowImage = 0;                     // the next page to show
  std::vector<eng::Template> teacherBaseArr;  // the picture sets
  eng::Ref<TeacherImageBase> teacherBase;   // the set on screen
  glm::vec3 origenScale{1.f};               // the page image's scale as made
  eng::Ref<eng::Transform> caversParent;    // where sets are made
  TeacherOver teacherOverFunc;
  int openSet = -1;  // the set on screen, -1 before one is made

  // The set a level starts with, or -1 for none.
  static int SetForLevel(int level);

  // Before the first frame: the level's set, unless one is open already.
  void Start() override;
  void ShowTeacher();
  void TeacherFuncSet(int indexNum);
  void PlayTouchChangeImage();  // the tap
  void ChangeImageEffect();
  void TeacherFunc2Open();
  void TeacherOverFirst();
  void TeacherOverCommon();
  void CloseTeacher();
};
