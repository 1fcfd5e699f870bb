/*
 * Runs the registration call of each scene file after adding the game's sounds; a new scene needs
 * both its include and its call here.
 */
#include "scenes/Scenes.hpp"

#include "presentation/GameSounds.hpp"
#include "scenes/AdPreviewScenes.hpp"
#include "scenes/AdVideo.hpp"
#include "scenes/BossScenes.hpp"
#include "scenes/DemoScene.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/ItemGalleryScene.hpp"
#include "scenes/MapScene.hpp"
#include "scenes/ResultScenes.hpp"
#include "scenes/ShopScene.hpp"
#include "scenes/TeachScene.hpp"
#include "scenes/WheelScene.hpp"

// Each scene file adds its registration call here.
void RegisterAllScenes() {
  AddGameSounds();
  scenes::RegisterDemoScene();
  scenes::RegisterGameScene();
  scenes::RegisterItemGalleryScene();
  // The shop looks up "Map" only when its back button is tapped, so the map may be registered
  // after it.
  scenes::RegisterShopScene();
  scenes::RegisterBossScenes();
  scenes::RegisterMapScene();
  scenes::RegisterResultScenes();
  scenes::RegisterTeachScenes();
  scenes::RegisterAdVideoScene();
  scenes::RegisterAdPreviewScenes();
  scenes::RegisterWheelScene();
}
