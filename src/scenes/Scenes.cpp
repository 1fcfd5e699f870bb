#include "scenes/Scenes.hpp"

#include "presentation/GameSounds.hpp"
#include "scenes/DemoScene.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/TeachScene.hpp"
#include "scenes/WinScene.hpp"

// Each scene file adds its registration call here.
void RegisterAllScenes() {
  AddGameSounds();
  scenes::RegisterDemoScene();
  scenes::RegisterGameScene();
  scenes::RegisterTeachScenes();
  scenes::RegisterWinScene();
}
