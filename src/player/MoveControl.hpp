#pragma once
// Touch input on the character: a tap on a neighbour cube drills it at once,
// a tap on another cube asks for a route and a drill at its end, a tap on a
// skill cube or an empty cell asks for a route into that cell. Also carries
// the drill itself and starts building the column further down once the
// character is deep enough.
#include <cstdint>
#include <glm/glm.hpp>

#include "core/Grid.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Ray.hpp"
#include "platform/scene/World.hpp"

class RayRode;
class CubeBase;
class CreatCubeLevel;

class MoveControl : public eng::Component {
 public:
  eng::Ray rayCubu;
  eng::RaycastHit hitCubu;
  eng::Ref<RayRode> rayRodeMy;
  // Layers of the background that catches taps outside cubes.
  uint32_t judgeMask = 0;
  bool clickWaitOK = true;
  eng::Ref<CreatCubeLevel> creatMy;

  static constexpr float kClickWait = 0.3f;  // seconds between accepted taps

  void Awake() override;
  void Update() override;

  bool ClickJudge();
  eng::Routine WaitClickFunc();
  void Move_Touh_Ray();
  bool JudgeFloorCube(CubeBase* judgeCubebase);
  bool AirHit(COLOR_TYPE colorTypeMy, glm::vec2 targetPosMy);
  void HitNoneMove();
  bool JudgeTouchPointIsMyPos(glm::vec2 touchPos);
  bool Downleft_RightJudge(glm::vec2 hitPoint);
  void Ray_Cube_My(glm::vec3 dir);

  // The column a tap on the background at x falls in: the nearest integer,
  // halves to the even one (2.5 -> 2, -2.5 -> -2, 1.5 -> 2).
  static float TapColumn(float x);

 private:
  // The screen point of the tap being handled: the pointer, or the neighbour
  // cell an arrow key stands for.
  glm::vec2 tapScreen_{0.f};
  bool KeyTapPoint(glm::vec2& screen);
};
