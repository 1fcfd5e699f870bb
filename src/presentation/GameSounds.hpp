#pragma once
// Gives the engine's clip library the game's sound effects (as recipes,
// rendered when first played) and its music. The first call does it; later
// calls change nothing, so clips already handed out stay the ones in use.
void AddGameSounds();
