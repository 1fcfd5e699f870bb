#pragma once
// One input put through the save loader as either record's file, and the rule
// checked: it loads, and the file stays as it was; or something in it does not
// read, and it is kept byte for byte beside itself, the player is told where,
// and the name holds what the game goes on with: the first-run record for a
// file that is no JSON object, else a record that keeps every value of the
// file that reads. Either way every value is in range. Shared by the mutation
// test and the libFuzzer target, so it uses no test framework: an empty answer
// is a pass.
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

// The input as the loader parses it: the first line without a byte-order
// mark, or the whole text when the line alone is no JSON; nothing when the
// first line is empty or one space.
inline nlohmann::json Parsed(const std::string& bytes) {
  std::string text = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty() || line == " ") return nlohmann::json(nlohmann::json::value_t::discarded);
  nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_discarded() && line.size() != text.size()) j = nlohmann::json::parse(text, nullptr, false);
  return j;
}

// Field by field, entry by entry: a value of the input that the reader takes
// on its own (put in place of the loaded one, the record still reads whole)
// was kept; any other, or one the input lacks, is the given record's. Empty,
// or the first value that went wrong.
template <class R>
std::string KeptWhatReads(const nlohmann::json& input, const R& got, const R& given) {
  const nlohmann::json mine = nlohmann::json::parse(got.ToLine()), first = nlohmann::json::parse(given.ToLine());
  // One value: the input's (none when it lacks it), and `at` picking its
  // place out of a record.
  auto check = [&](const std::string& where, const nlohmann::json* value, auto at) -> std::string {
    // The same value (a number however written): kept.
    if (value && *value == at(mine)) return "";
    if (value) {
      nlohmann::json candidate = mine;
      at(candidate) = *value;
      R r;
      std::string error;
      if (savejson::FromJson(candidate, r, error))
        return r.ToLine() == got.ToLine() ? "" : "the value of " + where + " reads but was not kept";
    }
    return at(mine) == at(first) ? "" : "the value of " + where + " does not read but is not the first-run one";
  };
  for (auto it = mine.begin(); it != mine.end(); ++it) {
    const std::string key = it.key();
    auto in = input.find(key);
    const nlohmann::json* value = in == input.end() ? nullptr : &*in;
    std::string fault;
    if (!it->is_array()) {
      fault = check(key, value, [&](auto& j) -> auto& { return j[key]; });
    } else {
      const bool array = value && value->is_array();
      for (size_t i = 0; fault.empty() && i < it->size(); ++i)
        fault = check(key + " entry " + std::to_string(i), array && i < value->size() ? &(*value)[i] : nullptr,
                      [&](auto& j) -> auto& { return j[key][i]; });
    }
    if (!fault.empty()) return fault;
  }
  return "";
}

// `given` is what takes the place of a file that is no record (the first-run record).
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
  // What was loaded is a record the game writes and reads back as itself:
  // every value in range.
  R again;
  std::string error;
  if (!savejson::FromJson(nlohmann::json::parse(got.ToLine()), again, error))
    return "loaded a record that does not read back: " + error;
  if (again.ToLine() != got.ToLine()) return "loaded a record that reads back changed";
  const nlohmann::json input = Parsed(bytes);
  if (loaded) {
    if (files != std::vector<std::string>{name}) return "loaded, but the folder holds " + Shown(files);
    if (ReadBytes(dir / name) != bytes) return "loaded, but the file was written over";
    if (std::string lost = KeptWhatReads(input, got, given); !lost.empty()) return "loaded, but " + lost;
    return "";
  }
  if (notices.size() != 1) return "refused with " + std::to_string(notices.size()) + " notices";
  if (notices[0].find(kept) == std::string::npos) return "the notice does not name " + kept + ": " + notices[0];
  if (files != std::vector<std::string>{name, kept}) return "refused, and the folder holds " + Shown(files);
  if (ReadBytes(dir / kept) != bytes) return "refused, and " + kept + " is not the file byte for byte";
  if (ReadBytes(dir / name) != "\xEF\xBB\xBF" + got.ToLine()) return "refused, and " + name + " is not what the game goes on with";
  if (!input.is_object()) {
    if (got.ToLine() != given.ToLine()) return "no record, and the game did not go on from first-run values";
    return "";
  }
  if (std::string lost = KeptWhatReads(input, got, given); !lost.empty()) return "salvaged, but " + lost;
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
