#pragma once
// Scenes that show the tutorial and the dialogue on their own, to look at
// and to picture: "Tutorial0" to "Tutorial6" open that picture set over a
// fight's board as its level would, and "Dialogue" plays the map's
// first-visit dialogue over a landscape with the speaking characters.
namespace scenes {
void RegisterTeachScenes();
}
