#include "presentation/ProgressLink.hpp"

#include "core/MainParameter.hpp"
#include "platform/scene/Debug.hpp"

ProgressLink::Values& ProgressLink::V() {
  static Values v;
  return v;
}

bool ProgressLink::SoundOn() { return V().sound; }
bool ProgressLink::MusicOn() { return V().music; }
void ProgressLink::StoreSound(bool on) { V().sound = on; }
void ProgressLink::StoreMusic(bool on) { V().music = on; }

int ProgressLink::LevelNum() {
  if (MainParameter* hub = MainParameter::parameterInstance.get()) return hub->nowLevelNum;
  return V().level;
}

void ProgressLink::SetLevelNum(int level) {
  V().level = level;
  if (MainParameter* hub = MainParameter::parameterInstance.get()) hub->nowLevelNum = level;
}

bool ProgressLink::TalkSeen(int talk) {
  return talk >= 0 && talk < kTalkCount && V().talk[size_t(talk)];
}

void ProgressLink::SaveTalkSeen(int talk) {
  if (talk < 0 || talk >= kTalkCount) {
    eng::Debug::LogWarning("dialogue: no flag " + std::to_string(talk) + " to save (0 to 9)");
    return;
  }
  V().talk[size_t(talk)] = true;
}

bool ProgressLink::MapMask() { return V().mapMask; }
void ProgressLink::SetMapMask(bool covered) { V().mapMask = covered; }

void ProgressLink::Reset() { V() = Values{}; }
