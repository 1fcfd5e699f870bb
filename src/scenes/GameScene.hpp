#pragma once
// The game scene "Game": the fight's singletons, the board and the character.
// Also "BoardPreview": the same board seen whole by a still camera, the
// first chunk with a few locked cubes and a skill cube, and the first clear
// stage in a strip at the bottom of the screen (for looking at the board's art).
namespace scenes {
void RegisterGameScene();
}
