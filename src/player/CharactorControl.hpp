#pragma once
// Drives the chosen animal's animation parameters and facing, and owns the
// three actions that start from an animation: the jump (up one cell), the
// side attack and the down attack (both drill through the touch input).
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Animator.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

class PlayerMove;
class MoveControl;

class CharactorControl : public eng::Component {
 public:
  // One per character kind, indexed by the saved kind.
  std::vector<eng::Ref<eng::Animator>> animatorMyArr;
  eng::Ref<eng::GameObject> player;
  eng::Ref<eng::Transform> transShow;
  eng::Ref<eng::Animator> aniMy;
  eng::Ref<PlayerMove> playermoveMy;
  int stateNum = 0;
  // A jump or a down attack may start.
  bool AtkOver = true;
  eng::Ref<MoveControl> move_control;
  eng::Ref<eng::GameObject> rabbitObj, catObj, bearObj;

  // State numbers written to "StateNum".
  static constexpr int kIdle = 0, kWalk = 1, kJump = 2, kDead = 3, kVictory = 4, kSideAttack = 5, kDownAttack = 6;
  // Facing, the model's y angle in degrees. The side angles are not symmetric.
  static constexpr float kFaceCamera = 180.f, kFaceLeft = -120.f, kFaceRight = 100.f;
  static constexpr float kJumpSeconds = 0.2f;

  // The saved character kind: 0 rabbit, 1 cat, 2 bear.
  static int SavedKind();

  void Start() override;

  void SetPlayerState(int stateMy);
  void SetIdleAni();
  void SetMoveAni();
  void SetJumpAni();
  void SetAtkAni();
  void SetAtkDownAni();
  void SetVictoryAni();
  void SetDieAni();
  void SetReLife();
  void LookIdel();
  void LookLeft(bool leftDir);
  void MoveLeft();
  void MoveRight();
  bool JudgeAtk();
  void AtkDownNotDown();
  void AtkLeft_Right(bool leftDir);
  void JumpButton();
  eng::Routine AniDelay();
  eng::Routine WaitTimeAni();
  eng::Routine DieOver();

  // The jump's tween is still moving the character up. The character counts
  // as standing while it jumps, but it is in the air: its footing is judged
  // when it lands on the cell above.
  bool Jumping() const { return jumpTween_.IsActive(); }
  // Ends a running jump where the character is, without its landing.
  void JumpStop();

 private:
  eng::Tween jumpTween_;
  void SetBool(const char* name, bool v);
  void Face(float yDegrees);
};
