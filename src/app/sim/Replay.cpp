#include "app/sim/Replay.hpp"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {

bool ReplayWhole(const std::string& s, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(s.c_str(), &end, 10);
  return end == s.c_str() + s.size() && errno == 0;
}

std::string ReplayLine(int n) { return "replay line " + std::to_string(n) + ": "; }

}  // namespace

std::string Replay::Write() const {
  std::string out = "digduel-replay " + std::to_string(kVersion) + " seed " + std::to_string(seed) + " level " +
                    std::to_string(level) + " difficulty " + std::to_string(difficulty);
  if (board) out += " board " + board->Compact();
  out += "\n";
  for (const auto& in : inputs) out += std::to_string(in.frame) + " " + in.command.Text() + "\n";
  out += "end " + std::to_string(endFrame) + "\n";
  return out;
}

std::optional<Replay> Replay::Parse(const std::string& text, std::string& error) {
  Replay r;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  bool header = false, ended = false;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (!header) {
      long long version = 0;
      std::string v;
      words >> v;
      if (first != "digduel-replay" || !ReplayWhole(v, version)) {
        error = ReplayLine(n) + "not a replay (expected 'digduel-replay VERSION ...')";
        return std::nullopt;
      }
      if (version != kVersion) {
        error = ReplayLine(n) + "replay format " + v + " is not known (this build reads " + std::to_string(kVersion) + ")";
        return std::nullopt;
      }
      std::string key, value;
      while (words >> key) {
        if (!(words >> value)) {
          error = ReplayLine(n) + "'" + key + "' has no value";
          return std::nullopt;
        }
        long long num = 0;
        if (key == "board") {
          std::string why;
          r.board = BoardFile::ParseCompact(value, why);
          if (!r.board) {
            error = ReplayLine(n) + why;
            return std::nullopt;
          }
          continue;
        }
        if (!ReplayWhole(value, num) || num < 0) {
          error = ReplayLine(n) + "'" + key + "' needs a whole number, 0 or more, found '" + value + "'";
          return std::nullopt;
        }
        if (key == "seed") r.seed = uint64_t(num);
        else if (key == "level") r.level = int(num);
        else if (key == "difficulty") r.difficulty = int(num);
        else {
          error = ReplayLine(n) + "unknown header field '" + key + "'";
          return std::nullopt;
        }
      }
      header = true;
      continue;
    }
    if (ended) {
      error = ReplayLine(n) + "nothing may follow the 'end' line";
      return std::nullopt;
    }
    if (first == "end") {
      long long f = 0;
      std::string v, extra;
      words >> v;
      if (!ReplayWhole(v, f) || f < 0 || (words >> extra)) {
        error = ReplayLine(n) + "'end' needs one frame number";
        return std::nullopt;
      }
      if (!r.inputs.empty() && f < r.inputs.back().frame) {
        error = ReplayLine(n) + "the run ends on frame " + v + ", before its last input";
        return std::nullopt;
      }
      r.endFrame = f;
      ended = true;
      continue;
    }
    long long f = 0;
    if (!ReplayWhole(first, f) || f < 1) {
      error = ReplayLine(n) + "expected a frame number (1 or more) and an input, found '" + first + "'";
      return std::nullopt;
    }
    if (!r.inputs.empty() && f < r.inputs.back().frame) {
      error = ReplayLine(n) + "frame " + first + " comes before the frame of the line above";
      return std::nullopt;
    }
    std::string rest;
    std::getline(words, rest);
    std::string why;
    auto c = SimCommand::Parse(rest, why);
    if (!c) {
      error = ReplayLine(n) + why;
      return std::nullopt;
    }
    if (!c->spec().input) {
      error = ReplayLine(n) + "'" + std::string(c->spec().name) + "' is not an input";
      return std::nullopt;
    }
    c->line = n;
    r.inputs.push_back({f, *c});
  }
  if (!header) {
    error = "replay: empty file";
    return std::nullopt;
  }
  if (!ended) {
    error = "replay: no 'end' line (the file is cut short)";
    return std::nullopt;
  }
  return r;
}
