#pragma once
// Registers every scene of the game with the world, by name, and gives the
// clip library the game's sounds and music that the scenes play.
void RegisterAllScenes();
