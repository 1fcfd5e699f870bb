#pragma once
// The scenes after a fight: "WinSceneNew" (the coins won and the total, back to
// the map) and "LoseDragon" (try the level again, or back to the map). The
// chosen character stands in each, cheering or knocked out.
namespace scenes {
void RegisterResultScenes();
}
