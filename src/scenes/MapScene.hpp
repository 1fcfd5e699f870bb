#pragma once
// The level map "Map": the save, the map camera, the 48 levels on their road
// over the landscape, the coin boxes, the marker, the coin total and the
// dialogs that open a level.
#include <glm/glm.hpp>

namespace scenes {
void RegisterMapScene();

// The map's size in canvas units, and the map points (from the map's middle, y up).
inline constexpr glm::vec2 kMapSize{1080.f, 14000.f};
glm::vec2 MapLevelPoint(int level);
glm::vec2 MapCoinBoxPoint(int box);
}  // namespace scenes
