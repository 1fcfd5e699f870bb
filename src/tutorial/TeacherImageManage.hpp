#pragma once
// The picture tutorial at the start of a level, on its tap area (whose parent
// is the whole tutorial). Which set shows depends on the level; each tap shows
// the next page with a pop, and the tap after the last page ends the tutorial
// and removes it from the scene. A level without a set removes it at once.
// Set 1 opens on demand (the help button), which stops the run.
//
// In the fight a level's set waits, hidden, for the start tap: that tap shows
// its first page, and the tap after its last page starts the fight. Read to
// its end once, it does not come again at that level's start (a retry fights
// at once). Under each page a hint says what the next tap does.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"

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
  eng::Ref<eng::Image> shadeImage;  // the shade under the pages
  bool holdForStart = false;        // a level's set waits for the fight's start tap
  bool waitsForStart = false;       // a level's set, made, waiting for the start tap
  // Runs when a level's set has been read to its end: the fight starts.
  std::function<void()> onLevelSetRead;
  // What the next tap does, shown under each page.
  std::string nextHint = "点击屏幕继续";
  std::string fightHint = "点击屏幕开始战斗";  // under a level's last page
  std::string closeHint = "点击屏幕关闭";      // under the help set's last page

  // The set a level starts with, or -1 for none.
  static int SetForLevel(int level);

  // Before the first frame: the level's set, unless one is open already.
  void Start() override;
  void ShowTeacher();
  void TeacherFuncSet(int indexNum);
  void PlayTouchChangeImage();  // the tap
  // The fight's start tap while a level's set waits: the set shows, on its
  // first page.
  void StartTap();
  void ChangeImageEffect();
  void TeacherFunc2Open();
  void TeacherOverFirst();
  void TeacherOverCommon();
  void CloseTeacher();

 private:
  // The hint under every page, and under the last one.
  void SetHints(const std::string& last);
  // The tap area shows its shade and takes taps, or neither.
  void Catch(bool on);
};
