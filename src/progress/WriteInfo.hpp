#pragma once
// Everything the game remembers between runs: two records, each in its own
// JSON file in the data folder, one line with a byte-order mark. Lives across
// scene loads; a second copy removes itself. Applies a won level, adds coins,
// keeps the sound switches and opens the information page.
//
// Nothing is ever lost: every write replaces the file whole through the
// storage layer (a kill or a power cut leaves the old file or the new one). A
// file with something in it that does not read is never written over: it is
// kept beside itself as "<name>.unreadable" and the player is told where. Of
// such a file every field that reads is kept (one bad value costs that value,
// which takes its first-run value), and the repaired record is written in its
// place; only a file that is not a JSON object at all starts over from
// first-run values. A save name that is not a regular file (a link to nothing,
// a folder, a FIFO, a device) is left alone: the player is told, and the game
// runs on first-run values without saving that file. A write that fails tells
// the player once, for all files, until writes work again; the old file stays
// whole and play goes on.
#include <array>
#include <string>
#include <vector>

#include "core/SaveView.hpp"
#include "platform/scene/World.hpp"
#include "platform/storage/Storage.hpp"
#include "progress/GameLevelState.hpp"
#include "progress/GameStates.hpp"

class WriteInfo : public eng::Component, public SaveView {
 public:
  static inline eng::Ref<WriteInfo> writeInfoInstance;

  GameStates game_Status;
  GameLevelState gameLevelStatus;
  std::string savePathCommon;  // the data folder + "/GameFile.json"
  std::string savePathLevel;   // the data folder + "/GameLevelFile.json"
  int32_t nowScore = 0;
  int32_t nowDepth = 0;
  int32_t targetDepth = 0;
  // The information page that WindowToMyInfo opens; a setting of the scene
  // (empty: there is none, and the call only says so in the log).
  std::string infoPageUrl;

  static constexpr const char* kCommonFile = "/GameFile.json";
  static constexpr const char* kLevelFile = "/GameLevelFile.json";
  // What an unreadable file is kept under: its name followed by this.
  static constexpr const char* kUnreadableSuffix = ".unreadable";
  // The level whose clearing unlocks coin box i.
  static constexpr std::array<int, 15> kCoinBoxLevels = {2, 5, 8, 10, 12, 15, 16, 19, 24, 26, 32, 36, 39, 42, 46};
  // The boss levels, boss i on level kBossLevels[i].
  static constexpr std::array<int, 12> kBossLevels = {5, 10, 12, 18, 21, 25, 28, 32, 34, 39, 45, 47};
  static constexpr int kLastLevel = GameLevelState::kLevels - 1;

  // The singleton check, the frame rate and the first-run records; then both
  // files are loaded at once, so that everything built with the save (the
  // character's look, the map) reads it from its first frame.
  void Awake() override;
  void OnDestroy() override;

  void Load_Game();
  GameStates LoadJsonFormIosFile(const std::string& savePath, GameStates classSaveInfo);
  GameLevelState LoadJsonFormIosFile(const std::string& savePath, GameLevelState classSaveInfo);
  // True when the file was written.
  bool Save_Game_Common();
  bool Save_Game_NewLevel();

  void CoinAdd(int coinNum);
  void LevelClearNow();
  void Unlock_CoinBox(int levelNow);
  void GetCoinBox(int indexCoinBoxNum);
  void SetStarSave(int levelNum);
  void Music_Save(bool saveBool);
  void Sound_Save(bool saveBool);
  bool SaveScore();
  bool JudgeTeacher() const { return game_Status.firstIsOver; }
  void GameStartLifeFull();
  void WindowToMyInfo();
  void LoadStageInfoToGame(const GameStates& playerStarte);
  void LoadLevelStageInfoToGame(const GameLevelState&) {}
  void SaveMuSicWrite() {}

  // The first-run values.
  void SetGameFirstCommonSave();
  void SetGameFirstLevelSave();

  // What the player must be told about the saves (an unreadable file and where
  // it was kept, a write that failed), oldest first, in the game's language.
  // The map shows them; Take empties the list.
  const std::vector<std::string>& playerNotices() const { return notices_; }
  std::vector<std::string> TakePlayerNotices();

  // How the start found each file.
  enum class FileStatus {
    Read,         // read whole, every field
    Created,      // missing: written with first-run values
    Salvaged,     // some fields did not read: kept aside, the others kept
    StartedOver,  // empty, not JSON, or no object: kept aside, first-run values
    NotRegular,   // not a regular file: left alone and not saved this run
  };
  FileStatus commonFileStatus() const { return common_.status; }
  FileStatus levelFileStatus() const { return level_.status; }
  // The save files that are not regular files, one line each naming the
  // path and what it is (for a command line to report); empty when none.
  std::vector<std::string> NotRegularFiles() const;

  int ChosenCharacter() const override { return game_Status.typePlayer; }
  CharacterLook EquippedLook() const override {
    const GameStates& g = game_Status;
    return {g.typePlayer, g.skinEquiptId, g.headEquiptId, g.bagEquiptId, g.weaponEquiptId};
  }

 private:
  // Per file: writes are held back while the name holds what must not be
  // written over (an unreadable file that could not be moved aside, or no
  // regular file); a write that failed is remembered until one works.
  struct FileState {
    explicit FileState(const char* n) : name(n) {}
    const char* name;
    FileStatus status = FileStatus::Read;
    std::string keepOff;  // why writes are held back; empty: they are not
    bool failing = false;
    std::string notRegular;  // what the name is, when it is no regular file
  };
  template <class R>
  R LoadRecord(FileState& f, const std::string& path, const R& given);
  bool Save_Game(FileState& f, const std::string& path, const std::string& line);
  // Keeps the file aside and tells the player; `kept` says how much of it the
  // game goes on with (false: nothing, first-run values).
  void KeepUnreadable(FileState& f, const std::string& path, const std::string& reason, size_t faults, bool kept);
  void LeaveNotRegular(FileState& f, const std::string& path, const eng::Storage::Entry& e);
  void SaveBossStarLevel(int indexBoss);
  void Notice(const std::string& text);

  FileState common_{kCommonFile};
  FileState level_{kLevelFile};
  std::vector<std::string> notices_;
};
