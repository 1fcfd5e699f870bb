#pragma once
// Board utilities: the cube layer, the visited test of group searches, and
// the vanish flash of cleared cubes (run here so that deactivating the cube
// does not cut it short).
#include <cstdint>

#include "board/CubeBase.hpp"
#include "platform/scene/World.hpp"

class CubeBaseInfo : public eng::Component {
 public:
  static inline eng::Ref<CubeBaseInfo> cubeInfoInstance;

  // Layer mask of the cube layer.
  uint32_t cubeLaya = 0;

  void Awake() override;

  // True when some member of the list stands where the cube stands (closer
  // than 0.00001): searches test by position, not by identity.
  static bool Is_checked(const CubeBase* cubeTempBase, const CubeList& targetBaseList);

  void SetMetriaChange(eng::MeshRenderer* meshTarget);
  // Hidden 0.1 s, shown 0.1 s, then the renderer's object is deactivated.
  eng::Routine StartChange(eng::Ref<eng::MeshRenderer> meshTarget);

  // The cube layer mask in use (the scene's, or the default cube layer).
  static uint32_t CubeMask();
};
