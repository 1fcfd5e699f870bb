#pragma once
// One cube of the board: its kind, state, fall and the renderers it shows.
// A cube object is made once and reused through the generator's pool; it is
// deactivated, never destroyed, when it leaves the board.
#include <glm/glm.hpp>
#include <vector>

#include "core/Grid.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

class CubeBase;
using CubeList = std::vector<eng::Ref<CubeBase>>;

class CubeBase : public eng::Component {
 public:
  COLOR_TYPE colorMy = COLOR_TYPE::Red;
  CubeState stateMy = CubeState::static_My;
  // Row a falling cube moves to.
  float targetYpos = 0.f;
  // The same-kind group recorded when this cube last settled.
  CubeList downListBase;
  // The chain clear of the recorded group has started (it starts only once).
  bool isDestroyOpen = false;
  // Drill hits a stone still needs.
  int stoneHitNum = 3;
  eng::Ref<eng::MeshRenderer> targetMesh;
  eng::Ref<eng::SpriteRenderer> sprite_Icon;
  // The cracks a stone shows after a hit (a child named "Crack"; none on
  // cubes made without one).
  eng::Ref<eng::SpriteRenderer> sprite_Crack;
  // For a skill cube: -1 the hammer cube, 0 and above the skill it fires.
  int typeAir_OrSkill = -1;
  // Locked by the boss: cannot be drilled, a drill does not spread into it.
  bool lockedObj = false;

  // Counts placements by the pool, so that a late effect on the previous use
  // of this object (the vanish flash) can tell it has been reused.
  int useCount = 0;

  void Awake() override;
  void OnDisable() override;

  void IntCubeBaseState();
  void IntCubeBaseMesh();
  void SetStateMy(CubeState targetSatate);
  void SetMyBaseColor(COLOR_TYPE typeColor, eng::MaterialPtr targetMat = nullptr);
  void ConectDestroy();
  // A stone took a hit it survives: its cracks for the hits it has left, and chips.
  void ShowStoneDamage();

  // Falling and settling.
  void StartCubeMove(float time = 1.f);
  eng::Routine CubeMoveFunc();
  CubeBase* JudgeRayFire(CubeBase* tempCube, CubeBase* cubeLeft_Right);
  bool JudgeState_LeftRightState(CubeBase* cubeLeft_Right, CubeState judgeState);
  void StaticBaseList();
  void SetListRockDown();
  CubeList SetNewBaseList(const CubeList& newBaseList, const CubeList& baseList);
  void StopMoveCube();
  bool JudgePlayerDie();
  // The chain clear of the settled group of four or more this cube recorded,
  // when it has not started yet.
  void StartRecordedClear();
  // The row the cube ends in if nothing else stops it: a falling cube its
  // target (or the row above, when it was stopped far from it), else its own.
  float RestRow() const;
  // The row the cube ends in if it is held now, whatever its state.
  float RowIfHeld() const;
  // Puts a cube that is at rest between two rows into the row it was moving to.
  void SnapToRow();
  // Its shake is running.
  bool IsShaking() const { return shaking_; }
  // The members of a recorded group that are still this group's.
  static CubeList StillInGroup(const CubeList& recorded);

  glm::vec3 pos() const { return transform().position(); }
  glm::vec2 pos2() const {
    auto p = pos();
    return {p.x, p.y};
  }
  bool isStateAny(CubeState a, CubeState b) const { return stateMy == a || stateMy == b; }

  static constexpr const char* kMoveRoutine = "CubeMoveFunc";
  static constexpr float kFallSpeed = 4.f;  // units per second

 private:
  void SetRecordedGroup(CubeState stateBase);
  eng::Tween ShakeTween(eng::Transform& t, float time);
  bool shaking_ = false;
  glm::vec3 shakeOrigin_{0.f};
};
