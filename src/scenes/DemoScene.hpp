#pragma once
// "Demo": every kind of cube on a board-sized grid, a sprite, a filled image,
// Chinese text and a button that plays a sound; shows the drawing working on
// its own, before the game scene exists.
#include "platform/scene/World.hpp"

namespace scenes {

void BuildDemoScene(eng::World& w);
void RegisterDemoScene();

}  // namespace scenes
