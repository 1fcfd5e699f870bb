#include "board/CreatCubeStart.hpp"

#include "board/CreatCubeLevel.hpp"
#include "board/EffectTool.hpp"

CreatCubeLevel& CreatCubeStart::Manager() {
  if (!creatManageMy) creatManageMy = GetComponent<CreatCubeLevel>();
  return *creatManageMy;
}

void CreatCubeStart::CreatStartCube(int startColor) {
  CreatCubeLevel& gen = Manager();
  const int stone = ToInt(COLOR_TYPE::Stone);
  int c = startColor;
  // A one-wide shaft of colour in the middle, widening to three and five
  // columns between stone walls, over two full rows with the hammer cube in
  // the middle of the upper one.
  for (int i = 0; i < 7; ++i) {
    const int y = 7 - i;
    for (int x = int(grid::kMinX); x <= int(grid::kMaxX); ++x) {
      CubeBase* cube = gen.GetOrCreatCube({float(x), float(y)}, false);
      const int ax = x < 0 ? -x : x;
      if (i <= 1) {
        SetBaseType(cube, ax == 0 ? c : stone);
      } else if (i <= 3) {
        SetBaseType(cube, ax <= 1 ? c : stone);
      } else if (i == 4) {
        SetBaseType(cube, ax <= 2 ? c : stone);
      } else if (i == 5 && x == 0) {
        gen.CreatAirSprite(cube);
        SetBaseAir(cube);
      } else {
        SetBaseType(cube, c);
      }
    }
    c = ColorAdd(c);
  }
}

void CreatCubeStart::GetOrigenColor() { CreatStartCube(EffectTool::GetRangeNum(3)); }

void CreatCubeStart::SetBaseType(CubeBase* base_Obj, int typeInt) {
  base_Obj->SetMyBaseColor(ToColor(typeInt), Manager().MaterialOf(ToColor(typeInt)));
}

void CreatCubeStart::SetBaseAir(CubeBase* base_Obj) { base_Obj->SetMyBaseColor(COLOR_TYPE::Air, nullptr); }

int CreatCubeStart::ColorAdd(int colorNum) { return colorNum + 1 > 3 ? 0 : colorNum + 1; }

void CreatCubeStart::CreatClearStageCube(float origenPosY) {
  CreatCubeLevel& gen = Manager();
  int depth = 4;
  if (gen.isFirstCreat) {
    gen.isFirstCreat = false;
    depth = 5;
  }
  gen.origenPoolNum = 0;
  for (int i = 0; i < depth; ++i)
    for (int x = int(grid::kMinX); x <= int(grid::kMaxX); ++x) {
      const glm::vec2 at{float(x), origenPosY - float(i)};
      // A cube already there (a skill cube dropped below the column) stays.
      if (EffectTool::ItemRayDir({at.x, at.y, 0.f})) continue;
      gen.GetOrCreatCube(at, true)->SetMyBaseColor(COLOR_TYPE::clearCube, clearMat);
    }
}
