#include "scenes/Scenes.hpp"

#include "scenes/DemoScene.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/WinScene.hpp"

// Each scene file adds its registration call here.
void RegisterAllScenes() {
  scenes::RegisterDemoScene();
  scenes::RegisterGameScene();
  scenes::RegisterWinScene();
}
