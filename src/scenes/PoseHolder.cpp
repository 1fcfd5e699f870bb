/*
 * Builds posed animals and keeps them posed: MakeFigure copies a Figure, such as a row of
 * EveryPose, into a PoseHolder beside the animator, and its Update then drives that animator
 * through StateNum and, for one-shots, a bool.
 */
#include "scenes/PoseHolder.hpp"

#include <glm/glm.hpp>

#include "player/AnimalRig.hpp"
#include "player/CharactorControl.hpp"

namespace scenes {

void PoseHolder::Update() {
  if (!animator) return;
  animator->SetInteger("StateNum", stateNum);
  // Raised only while another state is current, so a jump that has fallen back to idle is
  // triggered again but not while it still plays.
  if (!boolean.empty() && animator->currentState() != state) animator->SetBool(boolean, true);
}

const std::vector<Figure>& EveryPose() {
  // Rows without a bool hold "" and not null, because MakeFigure assigns the field to a
  // std::string.
  static const std::vector<Figure> poses = {
      {"idle", "", CharactorControl::kIdle, CharactorControl::kFaceCamera, false},
      {"walk", "", CharactorControl::kWalk, CharactorControl::kFaceLeft, false},
      {"walk", "", CharactorControl::kWalk, CharactorControl::kFaceRight, false},
      {"jump", "boolJump", CharactorControl::kIdle, CharactorControl::kFaceRight, false},
      {"attack", "boolAtk", CharactorControl::kIdle, CharactorControl::kFaceRight, false},
      {"attackDown", "boolAtkDown", CharactorControl::kIdle, CharactorControl::kFaceCamera, false},
      {"idle", "", CharactorControl::kIdle, CharactorControl::kFaceCamera, true},
      {"die", "", CharactorControl::kDead, CharactorControl::kFaceCamera, false},
      {"victory", "", CharactorControl::kVictory, CharactorControl::kFaceCamera, false},
  };
  return poses;
}

AnimalRig* MakeFigure(eng::World& w, int kind, const Figure& f, glm::vec3 at) {
  eng::GameObject* m = w.CreateObject(std::string(AnimalRig::KindFolder(kind)) + " " + f.state);
  m->transform().SetPosition(at);
  m->transform().SetLocalEulerAngles({0.f, f.facing, 0.f});
  auto* a = m->AddComponent<eng::Animator>();
  a->SetController(AnimalRig::CharacterController());
  auto* rig = m->AddComponent<AnimalRig>();
  rig->animal = AnimalRig::KindFolder(kind);
  rig->alwaysStunned = f.stunned;
  auto* hold = m->AddComponent<PoseHolder>();
  // The holder's strings are copies, so the Figure need not outlive this call.
  hold->animator = a;
  hold->state = f.state;
  hold->boolean = f.boolean;
  hold->stateNum = f.stateNum;
  return rig;
}

}  // namespace scenes
