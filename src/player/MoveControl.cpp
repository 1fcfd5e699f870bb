/*
 * Resolves a click or an arrow key to a target and starts the matching action. Update stores the
 * screen point in tapScreen_, and Move_Touh_Ray casts a ray through it, at the cubes first and at
 * the background only if no cube is hit. Routes are started by filling in rayRodeMy and then
 * calling StartRodeJudge, so the target must be set first. Drills of neighbour cubes pass through
 * CharactorControl, which calls back into Ray_Cube_My.
 */
#include "player/MoveControl.hpp"

#include <cmath>

#include "board/ConnectControlAll.hpp"
#include "board/CreatCubeLevel.hpp"
#include "board/CubeBase.hpp"
#include "board/CubeBaseInfo.hpp"
#include "board/DownManage.hpp"
#include "board/EffectTool.hpp"
#include "core/MainParameter.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "player/CharactorControl.hpp"
#include "player/PlayerMove.hpp"
#include "player/RayRode.hpp"

namespace {
using grid::kLeft;
using grid::kRight;
using grid::kDown;
constexpr float kCubeRayLength = 50.f;
constexpr float kBackgroundRayLength = 100.f;

PlayerMove* Player() { return PlayerMove::playMoveInstance.get(); }
// Same position within 0.00001.
bool SamePlace(const CubeBase* a, const CubeBase* b) {
  glm::vec3 d = a->transform().position() - b->transform().position();
  return glm::dot(d, d) < 9.99999944e-11f;
}
}  // namespace

void MoveControl::Awake() { rayRodeMy = GetComponent<RayRode>(); }

float MoveControl::TapColumn(float x) { return grid::RoundHalfEven(x); }

// Converts the neighbour cell back to a screen point so that keys take the same ray path as a
// pointer. The output is written only when the result is true, and Left wins over Right, and Right
// over Down, if several go down together.
bool MoveControl::KeyTapPoint(glm::vec2& screen) {
  // Arrow keys stand for a tap on the neighbour cell in that direction.
  glm::vec2 d(0.f);
  if (eng::Input::GetKeyDown(eng::Key::Left))
    d = kLeft;
  else if (eng::Input::GetKeyDown(eng::Key::Right))
    d = kRight;
  else if (eng::Input::GetKeyDown(eng::Key::Down))
    d = kDown;
  else
    return false;
  eng::Camera* cam = eng::Camera::main(world());
  PlayerMove* pm = Player();
  if (!cam || !pm) return false;
  glm::vec2 cell = pm->cellCentre() + d;
  glm::vec3 s = cam->WorldToScreenPoint({cell.x, cell.y, 0.f});
  screen = {s.x, s.y};
  return true;
}

void MoveControl::Update() {
  PlayerMove* pm = Player();
  auto* hub = MainParameter::parameterInstance.get();
  const bool running = hub && hub->gameStateOpen;
  if (running && pm && !pm->isSwoon) {
    glm::vec2 keyScreen;
    if (eng::Input::GetMouseButtonDown(0)) {
      tapScreen_ = eng::Input::mousePosition();
      Move_Touh_Ray();
    } else if (KeyTapPoint(keyScreen)) {
      tapScreen_ = keyScreen;
      Move_Touh_Ray();
    }
  }
  // Deep enough: build the next stretch of the column below.
  if (pm && creatMy && pm->transform().position().y < creatMy->origenNextY) creatMy->SetAndCreatCubeAll();
}

// A successful call uses up the tap and blocks further ones for kClickWait seconds, so it must be
// called once per tap. Taps that lead to no action count too.
bool MoveControl::ClickJudge() {
  if (!clickWaitOK) return false;
  clickWaitOK = false;
  StartCoroutine("WaitClickFunc", WaitClickFunc());
  return true;
}

eng::Routine MoveControl::WaitClickFunc() {
  co_await eng::WaitSeconds(kClickWait);
  clickWaitOK = true;
}

void MoveControl::Move_Touh_Ray() {
  if (!ClickJudge()) return;
  eng::Camera* cam = eng::Camera::main(world());
  if (!cam || !rayRodeMy) return;
  rayCubu = cam->ScreenPointToRay({tapScreen_.x, tapScreen_.y, 0.f});
  auto& physics = world().system<eng::Physics>();
  const uint32_t cubeMask = CubeBaseInfo::CubeMask();
  if (physics.Raycast(rayCubu.origin, rayCubu.direction, kCubeRayLength, cubeMask, hitCubu)) {
    CubeBase* C = hitCubu.gameObject ? hitCubu.gameObject->GetComponent<CubeBase>() : nullptr;
    // A hit on an object without a CubeBase ends the tap; the background is not tried.
    if (!C) return;
    if (C->stateMy != CubeState::static_My) return;  // falling, judged or being cleared
    // Neighbours are tested before any route is asked for. Air cubes skip this test so that an
    // adjacent one is entered, not drilled.
    if (C->colorMy != COLOR_TYPE::Air && JudgeFloorCube(C)) return;
    if (AirHit(C->colorMy, C->pos2())) return;
    rayRodeMy->nowIsAir = false;
    PlayerMove::isHitCube_Move = true;
    rayRodeMy->targetVe2 = EffectTool::GetPointUpReset(C->pos2());
    rayRodeMy->StartRodeJudge(true);
    return;
  }
  rayRodeMy->nowIsAir = false;
  if (physics.Raycast(rayCubu.origin, rayCubu.direction, kBackgroundRayLength, judgeMask, hitCubu)) {
    PlayerMove::isHitCube_Move = false;
    HitNoneMove();
  }
}

// Returns true as soon as the cube is found to be a neighbour, even if the attack itself is then
// refused, so such a tap never turns into a route.
bool MoveControl::JudgeFloorCube(CubeBase* judgeCubebase) {
  PlayerMove* pm = Player();
  if (!pm || !pm->charaControlMy) return false;
  const glm::vec2 me = pm->pos2();
  CharactorControl& cc = *pm->charaControlMy;
  CubeBase* below = EffectTool::RayDir(me, kDown, 1.f);
  if (below && SamePlace(below, judgeCubebase)) {
    cc.AtkDownNotDown();
    return true;
  }
  CubeBase* left = EffectTool::RayDir(me, kLeft, 1.f);
  if (left && SamePlace(left, judgeCubebase)) {
    cc.AtkLeft_Right(true);
    return true;
  }
  CubeBase* right = EffectTool::RayDir(me, kRight, 1.f);
  if (right && SamePlace(right, judgeCubebase)) {
    cc.AtkLeft_Right(false);
    return true;
  }
  return false;
}

// Other colours return false with nothing changed. Uses rayRodeMy unchecked, so the caller must
// have made sure it is set.
bool MoveControl::AirHit(COLOR_TYPE colorTypeMy, glm::vec2 targetPosMy) {
  if (colorTypeMy != COLOR_TYPE::Air) return false;
  // A skill cube is never drilled from a tap: the character goes into its cell.
  rayRodeMy->nowIsAir = true;
  PlayerMove::isHitCube_Move = false;
  // A cube's position lies half a unit below its cell centre: a cube at (2, -4) gives the target
  // (2, -3.5).
  rayRodeMy->targetVe2 = targetPosMy + glm::vec2(0.f, 0.5f);
  rayRodeMy->StartRodeJudge(false);
  return true;
}

// Reads the background hit that Move_Touh_Ray left in hitCubu, so it must follow a successful
// raycast.
void MoveControl::HitNoneMove() {
  PlayerMove* pm = Player();
  if (!pm) return;
  const glm::vec2 H(hitCubu.point.x, hitCubu.point.y);
  if (H.x > 3.5f || H.x < -3.5f) return;  // outside the seven columns
  // Snaps the point to a cell centre: a hit at (1.3, -4.2) becomes (1, -4.5).
  const glm::vec2 P(TapColumn(H.x), std::floor(H.y) + 0.5f);
  if (JudgeTouchPointIsMyPos(P)) return;
  CubeBase* F = EffectTool::RayDirCommon(P, kDown, 1.f);
  if (F) {
    if (F->stateMy != CubeState::static_My) return;
    // The centre of the cell on top of the cube: one at (1, -6) gives (1, -4.5). A cube that is
    // not static was turned away above, since its top may not stay there.
    rayRodeMy->targetVe2 = F->pos2() + glm::vec2(0.f, 1.5f);
  } else {
    // The cell right above the character, or a cell floating in open air, cannot be targeted.
    if (EffectTool::JudgeBoolVe2(P, pm->pos2() + glm::vec2(0.f, 1.5f))) return;
    // With no cube under P, the cell below it must have a cube other than Air on its left or
    // right.
    if (!Downleft_RightJudge(P + glm::vec2(0.f, -1.f))) return;
    rayRodeMy->targetVe2 = P;
  }
  rayRodeMy->StartRodeJudge(false);
}

bool MoveControl::JudgeTouchPointIsMyPos(glm::vec2 touchPos) {
  PlayerMove* pm = Player();
  // Neighbouring cell centres are 1 apart, so 0.6 covers the character's own cell while it stands
  // centred, with some slack.
  return pm && glm::distance(touchPos, pm->cellCentre()) <= 0.6f;
}

bool MoveControl::Downleft_RightJudge(glm::vec2 hitPoint) {
  CubeBase* l = EffectTool::RayDirCommon(hitPoint, kLeft, 1.f);
  if (l && l->colorMy != COLOR_TYPE::Air) return true;
  CubeBase* r = EffectTool::RayDirCommon(hitPoint, kRight, 1.f);
  return r && r->colorMy != COLOR_TYPE::Air;
}

// Drills the cube one cell away in the given direction, ignoring dir.z; the attacks in
// CharactorControl call it.
void MoveControl::Ray_Cube_My(glm::vec3 dir) {
  PlayerMove* pm = Player();
  if (!pm) return;
  CubeBase* C = EffectTool::RayDir(pm->pos2(), {dir.x, dir.y}, 1.f);
  if (!C) return;
  MainParameter* hub = MainParameter::parameterInstance.get();
  // Stones are handled before the state check and return early, so they never reach DrillStart
  // from here.
  if (C->colorMy == COLOR_TYPE::Stone) {
    // A stone takes three hits and then breaks alone.
    C->stoneHitNum -= 1;
    if (C->stoneHitNum <= 0) {
      if (auto* dm = DownManage::downManageInstance.get()) dm->DestroyStoneAni(C, false);
      if (hub) {
        hub->StoneDestroy();
        hub->PlayHitAudio(COLOR_TYPE::Stone);
      }
    } else {
      C->ShowStoneDamage();
      if (hub) hub->PlayHitAudio(COLOR_TYPE::Red);  // the plain drill sound
    }
    return;
  }
  if (C->stateMy == CubeState::static_My)
    if (auto* cc = ConnectControlAll::instanceConnectAll.get()) cc->DrillStart(C);
}
