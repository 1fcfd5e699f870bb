#pragma once
// The rock around the column, for every scene that shows the board: wall
// tiles by depth on their own layer, drawn behind everything by the scene's
// cameras, and a camera that fills the window behind the play area with the
// same world, so a wide window shows rock at its sides instead of bars.
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"

class DepthBackdrop;

namespace scenes {

// The layer the wall tiles stand on.
constexpr int kBackdropLayer = 14;

// The window-filling camera continues `leader`'s picture; surfaceY is the
// world y of the column's top row's upper face (depth 0).
DepthBackdrop* BuildBackdrop(eng::World& w, eng::Camera& leader, float surfaceY);

}  // namespace scenes
