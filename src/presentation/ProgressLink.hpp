#pragma once
// What sound, the tutorial and the dialogue read and write of the player's
// progress: the two stored switches (music, sound), the level being played,
// the dialogue flags (one per dialogue, 0 the map's first-visit dialogue) and
// the level map's lock (while a dialog covers the map, a drag does not scroll
// it). One place, so that these components agree on where the values live.
//
// The switches and the flags are the level file's (WriteInfo), written when
// they change; the level is the hub's; the lock is the map's. A scene without
// a save (a preview, a test's fixture) keeps them here in memory instead,
// with their first-run values. Which tutorials were read is kept in memory
// for the program's run, save or none.
#include <array>

class ProgressLink {
 public:
  static constexpr int kTalkCount = 10;
  static constexpr int kLevelCount = 48;

  static bool SoundOn();
  static bool MusicOn();
  static void StoreSound(bool on);
  static void StoreMusic(bool on);

  // The level being played: the hub's, once there is a hub.
  static int LevelNum();
  static void SetLevelNum(int level);

  static bool TalkSeen(int talk);
  // Marks a dialogue as read to the end and writes the level file.
  static void SaveTalkSeen(int talk);

  // A level's picture tutorial, once read to its end, is not shown again at
  // that level's start while the game runs (the help set still shows it all).
  static bool TutorialShown(int level);
  static void NoteTutorialShown(int level);

  static bool MapMask();
  static void SetMapMask(bool covered);

  // The values kept in memory back to the first-run values.
  static void Reset();

 private:
  struct Values {
    bool sound = true, music = true;
    int level = 0;
    std::array<bool, kTalkCount> talk{};
    bool mapMask = false;
    std::array<bool, kLevelCount> tutorialShown{};
  };
  static Values& V();
};
