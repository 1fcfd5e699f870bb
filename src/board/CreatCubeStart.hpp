#pragma once
// The start rows (a funnel of colour walled by stone over two full rows with
// the hammer cube) and the clear-stage floors.
#include "board/CubeBase.hpp"
#include "platform/scene/World.hpp"

class CreatCubeLevel;

class CreatCubeStart : public eng::Component {
 public:
  eng::Ref<CreatCubeLevel> creatManageMy;
  eng::MaterialPtr clearMat;

  void CreatStartCube(int startColor);
  void GetOrigenColor();
  void SetBaseType(CubeBase* base_Obj, int typeInt);
  void SetBaseAir(CubeBase* base_Obj);
  int ColorAdd(int colorNum);
  void CreatClearStageCube(float origenPosY);

 private:
  CreatCubeLevel& Manager();
};
