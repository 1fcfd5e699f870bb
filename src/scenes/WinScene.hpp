#pragma once
// "WinSceneNew", the scene after a won fight: the victory banner, the stars,
// the coins the level paid, and a button that plays the next level.
namespace scenes {
void RegisterWinScene();
}
