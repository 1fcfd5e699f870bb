/*
 * Checks the level number against kLevels before indexing levelOpenArr, then leaves the rest to
 * UIScriptLevel; without a map or a save, a tap does nothing.
 */
#include "progress/SetLevelBase.hpp"

#include "progress/UIScriptLevel.hpp"
#include "progress/WriteInfo.hpp"

void SetLevelBase::ButtonLevel() {
  UIScriptLevel* map = UIScriptLevel::uiLevelInstance.get();
  WriteInfo* save = WriteInfo::writeInfoInstance.get();
  if (!map || !save || myLevelNum < 0 || myLevelNum >= GameLevelState::kLevels) return;
  if (save->gameLevelStatus.levelOpenArr[size_t(myLevelNum)])
    map->OpenLevel(myLevelNum);
  else
    map->RemindLevelNotOpen();
}
