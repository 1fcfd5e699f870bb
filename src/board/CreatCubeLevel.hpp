#pragma once
// The generator: start rows, chunks of 7 by 8 cells made on demand, clear
// stages, and the pool of reusable cube objects.
#include <glm/glm.hpp>
#include <vector>

#include "board/CubeBase.hpp"
#include "platform/scene/World.hpp"

class CreatCubeStart;

class CreatCubeLevel : public eng::Component {
 public:
  eng::Template CommonPrefeb;
  // Material of each kind, by COLOR_TYPE: 0 to 3 colours, 5 stone.
  std::vector<eng::MaterialPtr> materArr;
  int x_num = 7;
  int Y_num = 8;
  // y of the top row of the chunk made last.
  float origenNextY = 8.f;
  // Chunks made since the last clear stage, the current one included.
  int levelCreatNum = 0;
  eng::Ref<CreatCubeStart> creatStart;
  // The next clear stage is the first: one chunk earlier and 5 rows deep.
  bool isFirstCreat = false;
  bool isHitClear = false;
  // The pool: every cube ever made, active or not, in order of creation.
  CubeList cubeParentList;
  eng::Ref<eng::Transform> parentEmpty;
  eng::Ref<eng::Transform> playerTransMy;
  // The picture on hammer cubes.
  eng::SpriteRef hammerSprite;
  // Index in the pool where the next scan starts.
  int origenPoolNum = 0;

  void Start() override;

  void SetAndCreatCubeAll();
  bool AddCubeClear();
  void CreatCommonLevelCube(float origenY_My);
  std::vector<glm::vec2> CraetCubeSet(glm::vec2 origenPos);
  glm::vec2 ResetPos(glm::vec2 origen_Cube, int i_num, int j_num);
  void ConnectMy_Creat(CubeBase* cubeMy, COLOR_TYPE judgeColor, CubeList& typeBaseList);
  void Conenct_ChildCreat(glm::vec2 dir_Ray, CubeBase* cubeMy, CubeList& typeBaseList);

  CubeBase* GetOrCreatCube(glm::vec2 posSet, bool needFalseCube = true);
  CubeBase* GetPool(int origenIndex, bool needFalseCube);
  void AddPool(CubeBase* addObj);
  void SetPoolObjFalse(CubeBase* tempbase);
  void IntCubePoolState();

  void CreatAirSprite(CubeBase* baseMy);
  void SetShowClearBool();
  void ShowClearParticle();

  eng::MaterialPtr MaterialOf(COLOR_TYPE kind) const;
};
