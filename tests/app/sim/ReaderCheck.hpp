#pragma once
// One input put through a reader of the simulator (a board, a script or a
// replay) and the whole run that follows, and the rule checked: it ends within
// its bound with exit 0 and JSON lines, or it is refused with exit 2 and one
// short, printable line naming the simulator, before anything ran (a button
// not on the screen when pressed stops the run there). Shared by
// the mutation test and the libFuzzer target, so it uses no test framework:
// an empty fault is a pass.
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/InputText.hpp"
#include "app/sim/Replay.hpp"
#include "app/sim/SimLimits.hpp"
#include "app/sim/SimMain.hpp"

namespace readercheck {

enum class Reader { Board, Script, Replay };
inline const char* const kReaderNames[] = {"Board", "Script", "Replay"};
inline void PrintTo(Reader r, std::ostream* os) { *os << kReaderNames[int(r)]; }

// A fuzz input's first byte chooses its reader: 'B' (or any byte 0 mod 3) a
// board, 'S' (2 mod 3) a script, 'R' (1 mod 3) a replay.
inline Reader ReaderOf(char first) {
  switch ((unsigned char)first % 3) {
    case 0: return Reader::Board;
    case 1: return Reader::Replay;
    default: return Reader::Script;
  }
}

struct Outcome {
  enum Kind { Ran, Refused, Skipped } kind = Ran;
  std::string fault;
};

// Empty when err is a refusal as the player should see it.
inline std::string RefusalFault(const std::string& err) {
  if (err.empty()) return "refused without a word";
  if (err.rfind("digduel sim: ", 0) != 0) return "refusal does not name the simulator: " + InputText::Shown(err, 400);
  if (err.find('\n') != err.size() - 1) return "refusal is not one line: " + InputText::Shown(err, 400);
  if (err.size() > 400) return "refusal over 400 bytes: " + InputText::Shown(err, 400);
  for (unsigned char c : err.substr(0, err.size() - 1))
    if (c < 0x20 || c == 0x7F) return "refusal holds a control byte: " + InputText::Shown(err, 400);
  try {
    (void)nlohmann::json(err).dump();
  } catch (const nlohmann::json::exception&) {
    return "refusal is not UTF-8: " + InputText::Shown(err, 400);
  }
  return "";
}

// Runs the input through its reader: a board or a script plays at most
// `seconds` of game time (a script sometimes on the board in boardFile); a
// replay runs whole when it ends by then, and is only read when it ends later.
inline Outcome Check(Reader reader, const std::string& input, int64_t seconds, const std::string& boardFile,
                     bool scriptOnBoard) {
  // A frame is a hair longer than 1/60 s. A paused game's frames pass no game
  // time: then only the hour's frames bound the run.
  const int64_t frameBound = seconds * 60 + 1;  // what a replay may run here
  const double timeBound = double(seconds) + 1.0 / 60;
  std::vector<std::string> args;
  int64_t bound = frameBound;
  Outcome o;
  switch (reader) {
    case Reader::Board:
      args = {"--board", "-", "--bot", "random", "--seconds", std::to_string(seconds)};
      break;
    case Reader::Script:
      args = {"--script", "-", "--seconds", std::to_string(seconds)};
      if (scriptOnBoard) args.insert(args.begin(), {"--board", boardFile});
      break;
    case Reader::Replay: {
      std::string error;
      if (auto replay = Replay::Parse(input, error)) {
        bound = replay->endFrame;
        if (bound > SimLimits::kFrames) {
          o.fault = "replay accepted past the hour: end " + std::to_string(bound);
          return o;
        }
        if (bound > frameBound) {
          o.kind = Outcome::Skipped;  // accepted and within the hour; too long to run here
          return o;
        }
      }
      args = {"--replay", "-"};
      break;
    }
  }
  std::ostringstream out, err;
  std::istringstream in(input);
  const int rc = SimMain(args, out, err, in);
  if (rc == 2) {
    o.kind = Outcome::Refused;
    o.fault = RefusalFault(err.str());
    // Only a button can be refused once the run is under way: whether it is
    // on the screen is known when its frame comes.
    if (o.fault.empty() && !out.str().empty() && err.str().find(": press: no button named '") == std::string::npos)
      o.fault = "refused after running: " + InputText::Shown(err.str(), 200);
    return o;
  }
  if (rc != 0) {
    o.fault = "exit " + std::to_string(rc) + ": " + InputText::Shown(err.str(), 400);
    return o;
  }
  if (!err.str().empty()) {
    o.fault = "ran but wrote to standard error: " + InputText::Shown(err.str(), 400);
    return o;
  }
  std::istringstream lines(out.str());
  std::string line;
  while (std::getline(lines, line)) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    const char* key = j.is_object() && j.contains("frame") ? "frame" : "frames";
    if (j.is_discarded() || !j.is_object() || !j.contains(key) || !j[key].is_number_integer()) {
      o.fault = "a line that is not a state: " + InputText::Shown(line, 200);
      return o;
    }
    const int64_t frame = j[key].get<int64_t>();
    const double time = j.contains("time") && j["time"].is_number() ? j["time"].get<double>() : 0.0;
    const bool over = reader == Reader::Replay ? frame != bound
                                               : frame > SimLimits::kFrames || time > timeBound;
    if (over) {
      o.fault = "ended on frame " + std::to_string(frame) + " at " + std::to_string(time) + " s, bound " +
                std::to_string(bound) + " frames, " + std::to_string(seconds) + " s";
      return o;
    }
  }
  return o;
}

}  // namespace readercheck
