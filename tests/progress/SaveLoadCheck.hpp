#pragma once
// One input put through the save loader as either record's file, and the rule
// checked: it loads, and the file stays as it was; or it is unreadable, and
// it is kept byte for byte beside itself, the player is told where, and the
// name holds the first-run record. Shared by the mutation test and the
// libFuzzer target, so it uses no test framework: an empty answer is a pass.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Debug.hpp"
#include "progress/WriteInfo.hpp"

namespace saveload {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

inline std::string Shown(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += (s.empty() ? "" : ", ") + x;
  return "[" + s + "]";
}

// `given` is what takes the place of an unreadable file (the first-run record).
// `loaded` tells which way the input went.
template <class R>
std::string LoadAs(WriteInfo& w, const fs::path& dir, const std::string& path, const R& given,
                   const std::string& bytes, bool& loaded) {
  const std::string name = fs::path(path).filename().string();
  const std::string kept = name + WriteInfo::kUnreadableSuffix;
  for (auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  std::ofstream(dir / name, std::ios::binary) << bytes;
  w.TakePlayerNotices();
  const R got = w.LoadJsonFormIosFile(path, given);
  const std::vector<std::string> notices = w.TakePlayerNotices();
  eng::Debug::Take();
  const std::vector<std::string> files = FilesIn(dir);
  loaded = notices.empty();
  if (loaded) {
    if (files != std::vector<std::string>{name}) return "loaded, but the folder holds " + Shown(files);
    if (ReadBytes(dir / name) != bytes) return "loaded, but the file was written over";
    // What was loaded is a record the game writes and reads back as itself.
    R again;
    std::string error;
    if (!savejson::FromJson(nlohmann::json::parse(got.ToLine()), again, error))
      return "loaded a record that does not read back: " + error;
    if (again.ToLine() != got.ToLine()) return "loaded a record that reads back changed";
    return "";
  }
  if (notices.size() != 1) return "refused with " + std::to_string(notices.size()) + " notices";
  if (notices[0].find(kept) == std::string::npos) return "the notice does not name " + kept + ": " + notices[0];
  if (files != std::vector<std::string>{name, kept}) return "refused, and the folder holds " + Shown(files);
  if (ReadBytes(dir / kept) != bytes) return "refused, and " + kept + " is not the file byte for byte";
  if (ReadBytes(dir / name) != "\xEF\xBB\xBF" + given.ToLine()) return "refused, and " + name + " is not first-run";
  if (got.ToLine() != given.ToLine()) return "refused, and the game did not go on from first-run values";
  return "";
}

// Both records in turn; the first fault found, or empty.
struct Both {
  bool common = false, level = false;
  std::string fault;
};
inline Both LoadAsBoth(WriteInfo& w, const fs::path& dir, const GameStates& common, const GameLevelState& level,
                       const std::string& bytes) {
  Both b;
  b.fault = LoadAs(w, dir, w.savePathCommon, common, bytes, b.common);
  if (b.fault.empty()) b.fault = LoadAs(w, dir, w.savePathLevel, level, bytes, b.level);
  return b;
}

}  // namespace saveload
