#include "scenes/Scenes.hpp"

#include "scenes/DemoScene.hpp"

// Each scene file adds its registration call here.
void RegisterAllScenes() {
  scenes::RegisterDemoScene();
}
