#pragma once
// The character: follows routes cell by cell (walks, jumps, falls), drills at
// a route's end, falls when its footing goes, is stunned by hits, dies when
// the spikes reach it and can be revived once per level.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/Grid.hpp"
#include "core/PlayerView.hpp"
#include "platform/scene/World.hpp"
#include "player/RayRode.hpp"

class CharactorControl;
class CubeBase;

class PlayerMove : public eng::Component, public PlayerView {
 public:
  static inline eng::Ref<PlayerMove> playMoveInstance;
  // The y the current fall moves to, the x the current walk moves to.
  float targetYpos = 0.f;
  float targetXpos = 0.f;
  // static_My at rest; down_My walking or falling; downJudge when the next
  // cell is already decided for the cell being entered.
  CubeState stateMy = CubeState::static_My;
  eng::Ref<CharactorControl> charaControlMy;
  std::vector<RayRode::DirStruct> targetList;
  int nowCount_Move = -1;
  glm::vec2 targetMyVec2{-10.f, -10.f};
  RayRode::DirNextEnmu myNextDir = RayRode::dirNone;
  eng::Ref<RayRode> rayrodeMy;
  // The current route ends with a drill of the target cube.
  static inline bool isHitCube_Move = false;
  // A route search is pending: stop at the next cell, drop the old route.
  bool rodeOver = false;
  // The character's transform; its position is the character's feet.
  eng::Ref<eng::Transform> playerTrans;
  float playerY_Max = 10000.f;
  bool isSwoon = false;
  // The revival of this level has been offered.
  bool isRedie = false;
  // The notice shown when a revival is granted without an advert.
  eng::Ref<eng::GameObject> remindReLife;
  // The notice shown when the revival's video was closed before its end: the
  // revival needs the whole video, and the level is lost.
  eng::Ref<eng::GameObject> remindVideoShort;
  // How long that notice stays before the level is lost.
  static constexpr int kVideoShortSeconds = 3;

  static constexpr float kMoveSpeed = 5.f;        // units per second, walking and falling
  static constexpr float kRestZ = -0.26f;         // z after every walk and fall
  static constexpr float kSwoonSeconds = 2.f;
  static constexpr float kShakyFloorDelay = 1.2f;  // wait before falling after a shaking floor

  void Awake() override;
  void Start() override;
  // Registers with the hub and follows its footing checks; called on waking
  // (a character that is never woken is connected by whoever places it).
  void ListenToHub();
  bool FeetPosition(glm::vec3& out) const override;
  bool Stunned() const override { return isSwoon; }

  // Route following.
  void SetTarget(const std::vector<RayRode::DirStruct>& dirTargetList);
  void ReadRodeDir();
  void JudgeAndSetMovePos();
  void SetCubeDes_MovePos();
  void JudgeUpDirClearFirstPoint();
  bool SetAtkCube();
  void SetOverTarget();
  bool DistanceMyTargetOver(glm::vec2 a, glm::vec2 b);
  bool DistanceMyTargetOver(float a, float b);

  // Moves.
  void Left_RightMovePlayer(bool dir_left);
  eng::Routine CubeMoveLeft_RightFunc(bool isLeft);
  void JudgeRayLeft_Right(CubeBase* tempCube, bool left_Dir);
  // Called after every removal from the board: the character falls when its footing is gone.
  void DownMovePlayer();
  eng::Routine CubeMoveFunc(bool delaybool = false);
  void JudgeRayFire(CubeBase* tempCube);
  float JumpPlayerMy();
  void JumpCubeStart();

  // Stun, death and revival.
  void SetGameSwoonFalse();
  eng::Routine WaitSwoon();
  bool JudgeSwoon();
  void CharactorDie();
  void RealDieFunc();
  // The revival's video closed before its end: says why, then loses the level.
  void VideoClosedEarly();
  void VideoRePlay();
  void PlayerRes();
  void ResetPosPlayer();
  void PlayerTopCubeDestroy();
  void ReDieEffect();
  void ChangeSenceMy(const std::string& changeName, int timeWait = 2);
  eng::Routine StartLoseScence(int timeWaitMy);

  glm::vec2 pos2() const;
  // The centre of the character's cell.
  glm::vec2 cellCentre() const { return grid::CellCentre(pos2()); }

 private:
  std::string sceneAfterWait_;
};
