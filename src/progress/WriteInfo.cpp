/*
 * Loads two JSON records at start-up, keeps them in memory and writes them back whole as the game
 * changes them. Awake fills first-run values, works out the paths and then loads, and LoadRecord
 * falls back on those values wherever a file gives nothing usable. Each file has its own
 * FileState, whose keepOff text, once set, makes Save_Game refuse that file for the rest of the
 * run. The progress methods change the level record, and some leave the writing to a later call.
 * Anything the player must hear is queued as a notice until TakePlayerNotices collects it.
 */
#include "progress/WriteInfo.hpp"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "boss/BossCatalogue.hpp"
#include "core/MainParameter.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/system/Browser.hpp"

namespace {
// Written before the line, as the phone's version writes its files.
constexpr const char* kBom = "\xEF\xBB\xBF";

// The stored names begin with a slash, so "/GameFile.json" becomes "GameFile.json" for the
// player's messages.
std::string BareName(const char* name) { return std::filesystem::path(name).filename().string(); }
}  // namespace

void WriteInfo::Awake() {
  // A second copy leaves before it touches the registered save or the files, so the first one's
  // progress stands.
  if (writeInfoInstance && writeInfoInstance.get() != this) {
    world().Destroy(&gameObject());
    return;
  }
  writeInfoInstance = this;
  world().DontDestroyOnLoad(&gameObject());
  world().clock.targetFrameRate = 60;
  // These values must be in place before Load_Game, which hands them to the loader as the fallback
  // for missing files and unreadable fields.
  game_Status = GameStates();
  gameLevelStatus = GameLevelState();
  SetGameFirstCommonSave();
  SetGameFirstLevelSave();
  MainParameter::RegisterSave(this, this);
  // An address set in the scene wins; the environment is asked only when there is none, and an
  // empty variable counts as unset.
  if (infoPageUrl.empty())
    if (const char* url = std::getenv("DIGDUEL_INFO_URL"); url && *url) infoPageUrl = url;
  // Both paths must be set before loading, because the loaders compare against them to choose a
  // FileState. With both still empty, the common record would be matched to the level file.
  savePathCommon = eng::Storage::PathFor(kCommonFile);
  savePathLevel = eng::Storage::PathFor(kLevelFile);
  Load_Game();
  // Until the map opens another, the fight is the saved level's, on difficulty 0.
  if (MainParameter* hub = MainParameter::parameterInstance.get()) {
    hub->nowLevelNum = gameLevelStatus.nowLevelNum;
    // A level that has no boss on difficulty 0 gives no index, and boss 0 stands in.
    hub->monsterTypeland = BossCatalogue::BossIndexOf(gameLevelStatus.nowLevelNum, 0).value_or(0);
    hub->bossLevelStarNum = 0;
  }
}

void WriteInfo::OnDestroy() {
  // A duplicate being destroyed is not the instance, so it must not unregister the save that is
  // still in use.
  if (writeInfoInstance.get() == this) MainParameter::RegisterSave(nullptr, nullptr);
}

void WriteInfo::SetGameFirstCommonSave() {
  GameStates& g = game_Status;
  g.headBuyBoolArr.fill(false);
  g.headBuyBoolArr[0] = true;
  g.bagBuyBoolArr.fill(false);
  g.bagBuyBoolArr[0] = true;
  g.weaponBuyBoolArr.fill(false);
  g.weaponBuyBoolArr[0] = true;
  // Of the three characters only index 2 is owned at first, while the other shop lists start with
  // index 0.
  g.charactorBuyBoolArr = {false, false, true};
  g.skinRabbitBoolArr.fill(false);
  g.skinRabbitBoolArr[0] = true;
  g.skinCatBuyBoolArr.fill(false);
  g.skinCatBuyBoolArr[0] = true;
  g.skinBearBuyBoolArr.fill(false);
  g.skinBearBuyBoolArr[0] = true;
  g.itemChangeNumArr.fill(10);
  g.levelOpenArr.fill(false);
  // -1 means no rating yet, which keeps it apart from a real rating of 0.
  g.levelStarArr.fill(-1);
}

void WriteInfo::SetGameFirstLevelSave() {
  GameLevelState& l = gameLevelStatus;
  l.levelOpenArr.fill(false);
  l.levelOpenArr[0] = true;
  l.talkBoolArr.fill(false);
  l.openCoinBoxArr.fill(false);
  l.getCoinBoxArr.fill(false);
  l.bossLevelStarArr.fill(-1);
}

// ---- loading ----

void WriteInfo::Load_Game() {
  // The current record is passed in as the fallback and replaced by the result. The common file is
  // then written again even when it read whole; if its writes are held back, that call only logs a
  // warning.
  game_Status = LoadJsonFormIosFile(savePathCommon, game_Status);
  Save_Game_Common();
  gameLevelStatus = LoadJsonFormIosFile(savePathLevel, gameLevelStatus);
}

// The path chooses which file's state is used, and a path that matches neither file falls to the
// one natural for the record type.
GameStates WriteInfo::LoadJsonFormIosFile(const std::string& savePath, GameStates classSaveInfo) {
  return LoadRecord(savePath == savePathLevel ? level_ : common_, savePath, classSaveInfo);
}

GameLevelState WriteInfo::LoadJsonFormIosFile(const std::string& savePath, GameLevelState classSaveInfo) {
  return LoadRecord(savePath == savePathCommon ? common_ : level_, savePath, classSaveInfo);
}

// Storage is reached through f.name; path serves the messages and the log. Each early return gives
// back the caller's record, so the result is usable whatever the file held.
template <class R>
R WriteInfo::LoadRecord(FileState& f, const std::string& path, const R& given) {
  f.status = FileStatus::Read;
  f.keepOff.clear();
  f.notRegular.clear();
  // The given record takes the place of a file that was moved aside, as it
  // takes the place of a missing one.
  auto startOver = [&](const std::string& reason) {
    // KeepUnreadable runs first because it decides whether the name is free. If the old file could
    // not be moved, keepOff is set and nothing is written over it.
    KeepUnreadable(f, path, reason, 0, false);
    if (f.keepOff.empty()) Save_Game(f, path, given.ToLine());
    return given;
  };
  eng::Storage::RemoveStaleTemporaries(f.name);
  eng::Storage::Entry entry = eng::Storage::Examine(f.name);
  if (entry.kind == eng::Storage::Kind::Missing) {
    f.status = FileStatus::Created;
    Save_Game(f, path, given.ToLine());
    return given;
  }
  if (entry.kind != eng::Storage::Kind::Regular) {
    LeaveNotRegular(f, path, entry);
    return given;
  }
  std::optional<std::string> text = eng::Storage::ReadAll(f.name);
  if (!text) {
    // It may have changed under the name since it was looked at.
    entry = eng::Storage::Examine(f.name);
    // If the name now holds something other than a file, it is left alone. A regular or vanished
    // file goes through the start-over path instead.
    if (entry.kind != eng::Storage::Kind::Regular && entry.kind != eng::Storage::Kind::Missing) {
      LeaveNotRegular(f, path, entry);
      return given;
    }
    return startOver("the file cannot be read");
  }
  std::string line = *text;
  if (size_t e = line.find('\n'); e != std::string::npos) line.resize(e);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty() || line == " ") {
    eng::Debug::Log("str==空");
    return startOver("its first line is empty");
  }
  // The false argument makes the parser return a discarded value instead of throwing. The parser
  // also skips a leading byte-order mark, so none is stripped here.
  nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  // A record spread over several lines (written by hand) is read whole.
  if (j.is_discarded() && line.size() != text->size()) j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded()) return startOver("it is not valid JSON");
  if (!j.is_object()) return startOver("it holds no JSON object");
  // Each field that reads keeps its value; the others keep the first-run one.
  R loaded = given;
  // Counts the fields that read, which separates a damaged record from an object that has nothing
  // to do with this one.
  size_t taken = 0;
  const std::vector<std::string> faults = savejson::Salvage(j, loaded, &taken);
  if (faults.empty()) return loaded;
  // An object of which nothing reads is no record of this kind.
  if (taken == 0) return startOver(savejson::Summary(faults));
  // The damaged original is moved aside before the repaired record takes its name; the other order
  // would lose it.
  KeepUnreadable(f, path, savejson::Summary(faults), faults.size(), true);
  if (f.keepOff.empty()) Save_Game(f, path, loaded.ToLine());
  return loaded;
}

void WriteInfo::KeepUnreadable(FileState& f, const std::string& path, const std::string& reason, size_t faults,
                               bool kept) {
  f.status = kept ? FileStatus::Salvaged : FileStatus::StartedOver;
  const std::string shown = BareName(f.name);
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const std::string goesOn = kept ? "the values that read are kept, the others start from first-run values"
                                  : "the game starts from first-run values";
  const std::string told = kept ? "存档“" + shown + "”\n有 " + std::to_string(faults) +
                                      " 处内容无法读取，\n这几处已恢复为初始值，\n其余的进度都保留了。\n"
                                : "存档“" + shown + "”无法读取，\n游戏从头开始。\n";
  // Success leaves keepOff empty, which is the callers' sign that they may write a new file under
  // the old name.
  std::optional<std::string> moved = eng::Storage::MoveAside(f.name, kUnreadableSuffix);
  if (moved) {
    eng::Debug::LogError(path + " cannot be read (" + reason + "); kept as " +
                         (std::filesystem::path(*moved).is_absolute() ? *moved : eng::Storage::PathFor(*moved)) +
                         "; " + goesOn);
    Notice(told + "原来的文件已原样另存为：\n" + *moved + "\n存档文件夹：\n" + folder);
    return;
  }
  eng::Debug::LogError(path + " cannot be read (" + reason + ") nor be moved aside; " + goesOn +
                       ", and the file is left as it is and not written this time");
  Notice(told + "原来的文件也无法另存。\n为了不覆盖它，这次游戏的进度\n不会写入这个文件。\n存档文件夹：\n" + folder);
  // From here on Save_Game turns this file away, so progress in it lasts only as long as the run.
  f.keepOff = "to keep the unreadable file there";
}

void WriteInfo::LeaveNotRegular(FileState& f, const std::string& path, const eng::Storage::Entry& e) {
  using Kind = eng::Storage::Kind;
  f.status = FileStatus::NotRegular;
  f.notRegular = eng::Storage::Describe(e);
  f.keepOff = "as it is not a regular file";
  const char* what = "不是普通文件";
  // The link flag changes the wording from "is a folder" to "points to a folder". Kinds not listed
  // keep the general text set above.
  switch (e.kind) {
    case Kind::DanglingLink: what = "指向一个不存在的位置\n（也许它所在的磁盘没有接上）"; break;
    case Kind::Folder: what = e.link ? "指向一个文件夹" : "是一个文件夹"; break;
    case Kind::Fifo: what = e.link ? "指向一个管道" : "是一个管道"; break;
    case Kind::Device: what = e.link ? "指向一个设备" : "是一个设备"; break;
    case Kind::Socket: what = e.link ? "指向一个套接字" : "是一个套接字"; break;
    default: break;
  }
  eng::Debug::LogError(path + " is " + f.notRegular +
                       ", not a regular file; it is left as it is, and the game runs on first-run values without "
                       "saving it");
  Notice("存档“" + BareName(f.name) + "”\n" + what + "，\n不是普通文件，无法读取。\n它会原样保留，这次游戏的进度\n不会写入这个文件。\n位置：\n" +
         path);
}

std::vector<std::string> WriteInfo::NotRegularFiles() const {
  std::vector<std::string> out;
  for (const FileState* f : {&common_, &level_})
    if (f->status == FileStatus::NotRegular)
      out.push_back((f == &common_ ? savePathCommon : savePathLevel) + " is " + f->notRegular +
                    ", not a regular file");
  return out;
}

// ---- saving ----

bool WriteInfo::Save_Game(FileState& f, const std::string& path, const std::string& line) {
  // A held-back write returns false without setting the failing flag, since the player was told
  // when the hold began.
  if (!f.keepOff.empty()) {
    eng::Debug::LogWarning("not written, " + f.keepOff + ": " + path);
    return false;
  }
  if (eng::Storage::WriteAll(f.name, kBom + line)) {
    eng::Debug::Log("save:::" + path);
    f.failing = false;
    return true;
  }
  // One notice while writes fail, whichever files they are (a full disk
  // refuses them all).
  if (!common_.failing && !level_.failing)
    Notice("进度无法保存：\n“" + BareName(f.name) + "”写不进存档文件夹\n（磁盘已满，或文件夹只读）。\n之前的存档完好无损，游戏可以继续。\n存档文件夹：\n" +
           std::filesystem::path(path).parent_path().string());
  // Set after the test above, so the first failure is announced and later ones are silent. If both
  // files fail and only one recovers, the other's flag still keeps further notices back.
  f.failing = true;
  return false;
}

bool WriteInfo::Save_Game_Common() { return Save_Game(common_, savePathCommon, game_Status.ToLine()); }
bool WriteInfo::Save_Game_NewLevel() { return Save_Game(level_, savePathLevel, gameLevelStatus.ToLine()); }
void WriteInfo::LoadStageInfoToGame(const GameStates&) { Save_Game_Common(); }

void WriteInfo::Notice(const std::string& text) { notices_.push_back(text); }

std::vector<std::string> WriteInfo::TakePlayerNotices() {
  std::vector<std::string> out;
  // Swapping empties the queue in the same step, so each notice is handed out once.
  out.swap(notices_);
  return out;
}

// ---- progress ----

void WriteInfo::CoinAdd(int coinNum) {
  // Held inside the record's range (none at the least) rather than wrapping round.
  const int64_t total = int64_t(gameLevelStatus.coinNum) + coinNum;
  // The sum is made in 64 bits so it cannot overflow before the clamp: 2147483640 plus 100 is held
  // at 2147483647, and 50 minus 80 becomes 0.
  gameLevelStatus.coinNum = int32_t(std::clamp<int64_t>(total, 0, INT32_MAX));
  eng::Debug::Log(std::to_string(gameLevelStatus.coinNum));
  Save_Game_NewLevel();
}

// CoinAdd comes last because it writes the level file, which carries the opened level, the coin
// box and the star to disk in one save. Without a hub it adds 0 coins but still saves.
void WriteInfo::LevelClearNow() {
  const int now = gameLevelStatus.nowLevelNum;
  // The last level has no successor, and the bound keeps now + 1 inside the array.
  if (now >= 0 && now < kLastLevel) gameLevelStatus.levelOpenArr[size_t(now + 1)] = true;
  Unlock_CoinBox(now);
  SetStarSave(now);
  MainParameter* hub = MainParameter::parameterInstance.get();
  CoinAdd(hub ? hub->clearCoinNum : 0);
}

// Clearing level 8 opens box 2, as kCoinBoxLevels[2] is 8; a level not in the table changes
// nothing. Only memory is changed here.
void WriteInfo::Unlock_CoinBox(int levelNow) {
  for (size_t i = 0; i < kCoinBoxLevels.size(); ++i)
    if (kCoinBoxLevels[i] == levelNow) {
      gameLevelStatus.openCoinBoxArr[i] = true;
      return;
    }
}

void WriteInfo::GetCoinBox(int indexCoinBoxNum) {
  if (indexCoinBoxNum < 0 || indexCoinBoxNum >= GameLevelState::kCoinBoxes) {
    eng::Debug::LogWarning("no coin box " + std::to_string(indexCoinBoxNum));
    return;
  }
  // Marked in memory only; it reaches the disk with the next write of the level file.
  gameLevelStatus.getCoinBoxArr[size_t(indexCoinBoxNum)] = true;
}

void WriteInfo::SetStarSave(int levelNum) {
  for (size_t i = 0; i < kBossLevels.size(); ++i) {
    if (kBossLevels[i] == levelNum) {
      SaveBossStarLevel(int(i));
      return;
    }
    // The table is ascending, so the search can stop early: for level 11 it passes 5 and 10 and
    // ends at 12. The table must stay sorted.
    if (kBossLevels[i] > levelNum) return;
  }
}

void WriteInfo::SaveBossStarLevel(int indexBoss) {
  // Without a hub the win counts as difficulty 0, which still replaces the unrated -1.
  MainParameter* hub = MainParameter::parameterInstance.get();
  // Only a difficulty the file can hold is stored.
  const int won = std::clamp(hub ? hub->bossLevelStarNum : 0, -1, 2);
  int32_t& best = gameLevelStatus.bossLevelStarArr[size_t(indexBoss)];
  // A rating never decreases.
  if (best < won) best = won;
}

void WriteInfo::Music_Save(bool saveBool) {
  gameLevelStatus.music_Save = saveBool;
  Save_Game_NewLevel();
}

void WriteInfo::Sound_Save(bool saveBool) {
  gameLevelStatus.sound_Save = saveBool;
  Save_Game_NewLevel();
}

bool WriteInfo::SaveScore() {
  // An equal score is no new record. The caller must save the common file itself when this returns
  // true.
  if (nowScore <= game_Status.maxScore) return false;
  game_Status.maxScore = nowScore;
  return true;
}

void WriteInfo::GameStartLifeFull() {
  if (MainParameter* hub = MainParameter::parameterInstance.get()) hub->resultLifeIndex = 2;
}

void WriteInfo::WindowToMyInfo() {
  if (infoPageUrl.empty()) {
    eng::Debug::LogWarning("no information page is set (DIGDUEL_INFO_URL)");
    return;
  }
  eng::Browser::Open(infoPageUrl);
}
