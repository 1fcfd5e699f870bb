#include "scenes/Scenes.hpp"

#include "presentation/GameSounds.hpp"
#include "scenes/AdPreviewScenes.hpp"
#include "scenes/AdVideo.hpp"
#include "scenes/DemoScene.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/WheelScene.hpp"
#include "scenes/WinScene.hpp"

// Each scene file adds its registration call here.
void RegisterAllScenes() {
  AddGameSounds();
  scenes::RegisterDemoScene();
  scenes::RegisterGameScene();
  scenes::RegisterAdVideoScene();
  scenes::RegisterAdPreviewScenes();
  scenes::RegisterWheelScene();
  scenes::RegisterWinScene();
}
