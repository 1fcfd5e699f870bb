/*
 * Reads and writes the switches, dialogue flags, level number and map mask in the live save, hub
 * or level map when there is one, and otherwise in the in-memory values held by V(). The owner is
 * looked up at each call, so a value put in the fallback is not copied across when an owner
 * appears later. Tutorial marks are kept in V() alone.
 */
#include "presentation/ProgressLink.hpp"

#include "core/MainParameter.hpp"
#include "platform/scene/Debug.hpp"
#include "progress/UIScriptLevel.hpp"
#include "progress/WriteInfo.hpp"

namespace {
WriteInfo* Save() { return WriteInfo::writeInfoInstance.get(); }
}  // namespace

ProgressLink::Values& ProgressLink::V() {
  static Values v;
  return v;
}

bool ProgressLink::SoundOn() { return Save() ? Save()->gameLevelStatus.sound_Save : V().sound; }
bool ProgressLink::MusicOn() { return Save() ? Save()->gameLevelStatus.music_Save : V().music; }

void ProgressLink::StoreSound(bool on) {
  if (WriteInfo* s = Save())
    s->Sound_Save(on);
  else
    V().sound = on;
}

void ProgressLink::StoreMusic(bool on) {
  if (WriteInfo* s = Save())
    s->Music_Save(on);
  else
    V().music = on;
}

// The hub's number comes before the save's, and V() answers only when neither exists.
int ProgressLink::LevelNum() {
  if (MainParameter* hub = MainParameter::parameterInstance.get()) return hub->nowLevelNum;
  if (WriteInfo* s = Save()) return s->gameLevelStatus.nowLevelNum;
  return V().level;
}

// Writes V() and the hub but not the save, so with a save and no hub LevelNum still answers from
// the save.
void ProgressLink::SetLevelNum(int level) {
  V().level = level;
  if (MainParameter* hub = MainParameter::parameterInstance.get()) hub->nowLevelNum = level;
}

bool ProgressLink::TalkSeen(int talk) {
  if (talk < 0 || talk >= kTalkCount) return false;
  return Save() ? Save()->gameLevelStatus.talkBoolArr[size_t(talk)] : V().talk[size_t(talk)];
}

void ProgressLink::SaveTalkSeen(int talk) {
  if (talk < 0 || talk >= kTalkCount) {
    eng::Debug::LogWarning("dialogue: no flag " + std::to_string(talk) + " to save (0 to 9)");
    return;
  }
  if (WriteInfo* s = Save()) {
    // Set before the save call, so that the call finds the flag already raised.
    s->gameLevelStatus.talkBoolArr[size_t(talk)] = true;
    s->Save_Game_NewLevel();
  } else {
    V().talk[size_t(talk)] = true;
  }
}

bool ProgressLink::TutorialShown(int level) {
  return level >= 0 && level < kLevelCount && V().tutorialShown[size_t(level)];
}

void ProgressLink::NoteTutorialShown(int level) {
  if (level >= 0 && level < kLevelCount) V().tutorialShown[size_t(level)] = true;
}

bool ProgressLink::MapMask() {
  if (UIScriptLevel* map = UIScriptLevel::uiLevelInstance.get()) return map->isOpenMask;
  return V().mapMask;
}

void ProgressLink::SetMapMask(bool covered) {
  if (UIScriptLevel* map = UIScriptLevel::uiLevelInstance.get())
    map->isOpenMask = covered;
  else
    V().mapMask = covered;
}

// Clears the fallback values and the tutorial marks; a live save, hub or map keeps its own.
void ProgressLink::Reset() { V() = Values{}; }
