#pragma once
// Route finding: a depth-first search over the board, asked cell by cell
// through the cube probes. Left before right, one visited list per search,
// and the first route found is the one taken (not the shortest).
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/World.hpp"

class lineSet;
class CubeBase;

class RayRode : public eng::Component {
 public:
  enum DirNextEnmu : int32_t {
    dirNone = -1,
    dirLeft = 0,
    dirRight = 1,
    dirUp = 2,
    dirDown = 3,
    // Only inside the search: the cube below the next cell on that side.
    dirLeftDown = 4,
    dirRightDown = 5,
  };

  // One step of a route: the cell centre it reaches and how it is made.
  struct DirStruct {
    glm::vec2 targetPos{0.f};
    DirNextEnmu dirNext = dirNone;
  };

  // Every point the current search has been run from.
  std::vector<glm::vec2> judgeRodeList;
  // The target: the centre of the tapped cube or cell.
  glm::vec2 targetVe2{0.f};
  // A search is waiting for the character to come to rest.
  bool reMoveBool = false;
  // Shared by every route finder and the movement: not walking, not falling,
  // not in (or following a route past) a jump.
  static inline bool over_X = true;
  static inline bool over_Y = true;
  static inline bool over_Jump = true;
  // The target is a skill cube.
  bool nowIsAir = false;
  std::vector<DirStruct> dirNextList;
  eng::Ref<lineSet> lineSettemp;

  void Start() override;

  void StartRodeJudge(bool isBase);
  void IntRayRode();
  std::vector<DirStruct> JudgeRode(bool isCubebase, glm::vec2 orignVec, bool myRight, bool downMy = false);
  bool JudgeCubeBase(glm::vec2 judgeVec, DirNextEnmu dirNow, std::vector<DirStruct>& dirLis);
  bool JudgeTopWall(glm::vec2 origenVec2);
  bool JudgeWall(float judgeX, bool leftDir);
  bool CheckPoint(glm::vec2 nextVec);
  bool Single_AddList(std::vector<DirStruct>& dirLisTemp, glm::vec2 oriPointNext, DirNextEnmu dirEnum);
  glm::vec2 AddStruct_Up(glm::vec2 orignVec, std::vector<DirStruct>& dirLisTemp, glm::vec2 oriPointTemp, bool isleft);
  glm::vec2 AddStructDownDir(DirNextEnmu dirEnum, glm::vec2 oriPointNext, std::vector<DirStruct>& dirLisTemp,
                             CubeBase* hit_base);
  bool List_RemoveFunc(std::vector<DirStruct>& dirLisTemp, std::vector<DirStruct>& dirLisTempChild);
  eng::Routine JudgeOverXy_ReStartMove(bool isHitBase);
  // Drops a search that is still waiting for the character to come to rest.
  void StopPendingSearch();

 private:
  // One side of the search from O; leaves L empty when that side fails.
  void SearchSide(std::vector<DirStruct>& L, bool isCubebase, glm::vec2 O, bool left);
};
