/*
 * Writes the chosen animal's animation parameters and model angle, and uses AtkOver to admit jumps
 * and down attacks. An attack sends its drill through move_control, while a jump tweens the player
 * object upwards and hands over to playermoveMy on landing. The coroutines put parameters back a
 * little later, and AniDelay also sets AtkOver again.
 */
#include "player/CharactorControl.hpp"

#include "core/MainParameter.hpp"
#include "player/WorldMoveTween.hpp"
#include "player/MoveControl.hpp"
#include "player/PlayerMove.hpp"

int CharactorControl::SavedKind() { return MainParameter::SavedCharacter(); }

void CharactorControl::Start() {
  if (player) playermoveMy = player->GetComponent<PlayerMove>();
  const int kind = SavedKind();
  // Only the saved kind is shown (the save may have loaded after the models were made).
  const eng::Ref<eng::GameObject>* models[] = {&rabbitObj, &catObj, &bearObj};
  for (int k = 0; k < 3; ++k)
    if (eng::GameObject* m = models[k]->get()) m->SetActive(k == kind);
  // A kind outside the list keeps an aniMy that is already set, or else falls back to the first
  // animator.
  if (kind >= 0 && kind < int(animatorMyArr.size())) aniMy = animatorMyArr[size_t(kind)];
  if (!aniMy && !animatorMyArr.empty()) aniMy = animatorMyArr.front();
  if (aniMy) transShow = &aniMy->transform();
}

void CharactorControl::SetBool(const char* name, bool v) {
  if (aniMy) aniMy->SetBool(name, v);
}

void CharactorControl::SetPlayerState(int stateMy) {
  if (aniMy) aniMy->SetInteger("StateNum", stateMy);
  stateNum = stateMy;
}

void CharactorControl::SetIdleAni() {
  SetBool("boolIdel", true);
  SetPlayerState(kIdle);
}

void CharactorControl::SetMoveAni() {
  SetBool("boolMove", true);
  SetPlayerState(kWalk);
}

void CharactorControl::SetJumpAni() {
  SetBool("boolJump", true);
  SetPlayerState(kJump);
  StartCoroutine(AniDelay());
}

void CharactorControl::SetAtkAni() {
  SetBool("boolAtk", true);
  SetPlayerState(kSideAttack);
  StartCoroutine(AniDelay());
}

void CharactorControl::SetAtkDownAni() {
  SetBool("boolAtkDown", true);
  SetPlayerState(kDownAttack);
  StartCoroutine(AniDelay());
}

void CharactorControl::SetVictoryAni() {
  LookIdel();
  SetBool("boolVic", true);
  SetPlayerState(kVictory);
  StartCoroutine(WaitTimeAni());
}

void CharactorControl::SetDieAni() {
  // The fallen model comes forward, in front of the cubes.
  if (transShow) WorldMoveTween::Axis(*transShow, 2, -1.f, 0.2f);
  SetPlayerState(kDead);
  SetBool("boolDie", true);
  StartCoroutine(DieOver());
}

// Returns the model to z 0 after SetDieAni brought it forward to -1.
void CharactorControl::SetReLife() {
  if (transShow) WorldMoveTween::Axis(*transShow, 2, 0.f, 0.1f);
}

void CharactorControl::Face(float yDegrees) {
  if (transShow) transShow->SetLocalEulerAngles({0.f, yDegrees, 0.f});
}

void CharactorControl::LookIdel() { Face(kFaceCamera); }
void CharactorControl::LookLeft(bool leftDir) { Face(leftDir ? kFaceLeft : kFaceRight); }

void CharactorControl::MoveLeft() {
  SetMoveAni();
  LookLeft(true);
}

void CharactorControl::MoveRight() {
  SetMoveAni();
  LookLeft(false);
}

bool CharactorControl::JudgeAtk() {
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  return pm && pm->stateMy == CubeState::static_My;
}

// Refused attacks leave the model as it is. AtkOver is set again by the AniDelay that
// SetAtkDownAni starts; without that, later jumps and down attacks would stay refused.
void CharactorControl::AtkDownNotDown() {
  if (!JudgeAtk() || !AtkOver) return;
  AtkOver = false;
  SetAtkDownAni();
  if (move_control) move_control->Ray_Cube_My({0.f, -1.f, 0.f});
  LookIdel();
}

// Needs a standing player but, unlike the down attack, does not consult AtkOver.
void CharactorControl::AtkLeft_Right(bool leftDir) {
  if (!JudgeAtk()) return;
  LookLeft(leftDir);
  if (move_control) move_control->Ray_Cube_My({leftDir ? -1.f : 1.f, 0.f, 0.f});
  SetAtkAni();
}

void CharactorControl::JumpButton() {
  if (!AtkOver) return;
  AtkOver = false;
  SetJumpAni();
  // The animation has already started here, so without a player object only the movement is left
  // out.
  if (!player || !playermoveMy) return;
  jumpTween_ = WorldMoveTween::Axis(player->transform(), 1, playermoveMy->JumpPlayerMy(), kJumpSeconds);
  jumpTween_.OnComplete([this] {
    // Cleared before the footing checks, so Jumping() already reads false while they run.
    jumpTween_ = {};
    AtkOver = true;
    if (!playermoveMy) return;
    // A jump ends as a walk or a fall does: the route goes on, and a
    // character left with nothing under it falls.
    playermoveMy->JudgeAndSetMovePos();
    playermoveMy->DownMovePlayer();
  });
}

void CharactorControl::JumpStop() {
  if (!jumpTween_.IsActive()) return;
  jumpTween_.Kill();
  jumpTween_ = {};
  // The landing callback that would set this is dropped with the tween, so it is set here.
  AtkOver = true;
}

// Leaves the action's StateNum in place until the next frame, then returns to idle.
eng::Routine CharactorControl::AniDelay() {
  co_await eng::NextFrame();
  SetIdleAni();
  AtkOver = true;
}

// Drops only the flag; StateNum stays at kVictory.
eng::Routine CharactorControl::WaitTimeAni() {
  co_await eng::NextFrame();
  SetBool("boolVic", false);
}

// Waits as long as the forward move in SetDieAni takes, then drops the flag and leaves StateNum at
// kDead.
eng::Routine CharactorControl::DieOver() {
  co_await eng::WaitSeconds(0.2f);
  SetBool("boolDie", false);
}
