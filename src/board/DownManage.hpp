#pragma once
// The fall manager: after cubes are removed it finds every group that rested
// on them, decides which are still held, and makes the others shake and fall.
#include <map>

#include "board/CubeBase.hpp"
#include "platform/scene/World.hpp"

class DownManage : public eng::Component {
 public:
  static inline eng::Ref<DownManage> downManageInstance;

  int dicIndex = 0;
  std::map<int, CubeList> dicDownJudgeCube;

  void Awake() override;

  void SetJudgeCubeManage(const CubeList& myBaselist);
  void SetJudgeCubeManage(CubeBase* myBase, bool isAir = true);
  void SetJudgeCube(CubeBase* targetBase);
  void SetJudgeOwnGroup(CubeBase* removed);
  void SetJudgeStaticMy_Start(bool isAir = false);
  void SetJudgeStaticMy_Child(std::map<int, CubeList>& dicTemp, int countMax, bool overAll);
  bool SetJudgeStatic(CubeBase* targetBase, int index_List, bool JudgeOverAll);
  void DownMove(std::map<int, CubeList>& dicTemp, bool firstDown);
  void DestroyStoneAni(CubeBase* cubelist, bool isDieDestroy = false);
};
