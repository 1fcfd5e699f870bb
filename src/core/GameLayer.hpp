#pragma once
// Layer numbers of scene objects. Only cubes stand on the cube layer.
#include <cstdint>

struct GameLayer {
  static constexpr int Default = 0;
  static constexpr int Cube = 8;
  static constexpr int Player = 9;
  static constexpr int Effect = 10;
  static constexpr uint32_t Mask(int layer) { return 1u << layer; }
  static constexpr uint32_t All = 0xFFFFFFFFu;
};
