#pragma once
// Registers every scene of the game with the world, by name.
void RegisterAllScenes();
