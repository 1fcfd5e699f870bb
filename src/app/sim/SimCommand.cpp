#include "app/sim/SimCommand.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

const SimCommandSpec* FindSimCommand(std::string_view name) {
  for (const auto& s : kSimCommands)
    if (s.name == name) return &s;
  return nullptr;
}

const SimCommandSpec& SimCommand::spec() const {
  for (const auto& s : kSimCommands)
    if (s.op == op) return s;
  return kSimCommands[0];
}

namespace {

bool CommandNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

bool CommandWhole(const std::string& s, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(s.c_str(), &end, 10);
  return end == s.c_str() + s.size() && errno == 0;
}

bool CommandOneOf(const std::string& w, std::initializer_list<const char*> words) {
  for (auto* x : words)
    if (w == x) return true;
  return false;
}

std::string CommandExact(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

}  // namespace

std::optional<SimCommand> SimCommand::Parse(const std::string& text, std::string& error) {
  std::vector<std::string> w;
  {
    std::istringstream in(text);
    std::string s;
    while (in >> s) w.push_back(s);
  }
  if (w.empty()) {
    error = "empty command";
    return std::nullopt;
  }
  const SimCommandSpec* spec = FindSimCommand(w[0]);
  if (!spec) {
    error = "unknown command '" + w[0] + "'";
    return std::nullopt;
  }
  if (!spec->built) {
    error = "unknown command '" + w[0] + "' (" + std::string(spec->missing) + ": not built yet)";
    return std::nullopt;
  }
  const std::string name = w[0];
  const size_t args = w.size() - 1;
  auto want = [&](size_t n, const char* form) {
    if (args == n) return true;
    error = "'" + name + "' expects " + form + ", found " + std::to_string(args) + " argument" +
            (args == 1 ? "" : "s");
    return false;
  };
  SimCommand c;
  c.op = spec->op;
  switch (c.op) {
    case SimOp::Start:
    case SimOp::Dump:
    case SimOp::Hit:
      if (!want(0, "no arguments")) return std::nullopt;
      break;
    case SimOp::Tap:
    case SimOp::Cell:
      if (!want(2, "X Y")) return std::nullopt;
      if (!CommandNumber(w[1], c.x) || !CommandNumber(w[2], c.y)) {
        error = "'" + name + "' expects two numbers X Y, found '" + w[1] + " " + w[2] + "'";
        return std::nullopt;
      }
      break;
    case SimOp::Key:
      if (!want(1, "left, right or down")) return std::nullopt;
      if (!CommandOneOf(w[1], {"left", "right", "down"})) {
        error = "unknown key '" + w[1] + "' (left, right or down)";
        return std::nullopt;
      }
      c.word = w[1];
      break;
    case SimOp::Wait:
      if (!want(1, "a number of seconds")) return std::nullopt;
      if (!CommandNumber(w[1], c.x) || c.x < 0) {
        error = "'wait' expects a number of seconds, 0 or more, found '" + w[1] + "'";
        return std::nullopt;
      }
      break;
    case SimOp::Frames:
      if (!want(1, "a number of frames")) return std::nullopt;
      if (!CommandWhole(w[1], c.n) || c.n < 0) {
        error = "'frames' expects a whole number of frames, 0 or more, found '" + w[1] + "'";
        return std::nullopt;
      }
      break;
    case SimOp::Damage:
      if (!want(1, "a health amount")) return std::nullopt;
      if (!CommandWhole(w[1], c.n) || c.n < 0) {
        error = "'damage' expects a whole number, 0 or more, found '" + w[1] + "'";
        return std::nullopt;
      }
      break;
    case SimOp::Skill:
      if (!want(1, "a skill kind")) return std::nullopt;
      if (!CommandWhole(w[1], c.n) || c.n < -1 || c.n > 3) {
        error = "'skill' expects a kind from -1 (the hammer) to 3, found '" + w[1] + "'";
        return std::nullopt;
      }
      break;
    case SimOp::Boss:
      if (!want(1, "stones, fireballs, stone-rows or lock-row")) return std::nullopt;
      if (!CommandOneOf(w[1], {"stones", "fireballs", "stone-rows", "lock-row"})) {
        error = "unknown boss skill '" + w[1] + "' (stones, fireballs, stone-rows or lock-row)";
        return std::nullopt;
      }
      c.word = w[1];
      break;
    case SimOp::Ad:
      if (!want(1, "watched, skipped or none")) return std::nullopt;
      if (!CommandOneOf(w[1], {"watched", "skipped", "none"})) {
        error = "unknown advert ending '" + w[1] + "' (watched, skipped or none)";
        return std::nullopt;
      }
      c.word = w[1];
      break;
    case SimOp::Pause:
      if (!want(1, "on or off")) return std::nullopt;
      if (!CommandOneOf(w[1], {"on", "off"})) {
        error = "'pause' expects on or off, found '" + w[1] + "'";
        return std::nullopt;
      }
      c.word = w[1];
      break;
  }
  return c;
}

std::string SimCommand::Text() const {
  std::string s(spec().name);
  switch (op) {
    case SimOp::Tap:
    case SimOp::Cell: return s + " " + CommandExact(x) + " " + CommandExact(y);
    case SimOp::Wait: return s + " " + CommandExact(x);
    case SimOp::Frames:
    case SimOp::Damage:
    case SimOp::Skill: return s + " " + std::to_string(n);
    case SimOp::Key:
    case SimOp::Boss:
    case SimOp::Ad:
    case SimOp::Pause: return s + " " + word;
    default: return s;
  }
}
