#include "scenes/Scenes.hpp"

// Each scene file adds its registration call here.
void RegisterAllScenes() {}
