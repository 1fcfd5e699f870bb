/*
 * Reads a command from words and writes it back as a line, with the table of commands deciding
 * which names exist. Parse looks up the row, checks the argument count, then reads the arguments
 * by operation into x and y, n or word. Text picks the same fields by the same operation, so the
 * two switches must change together or a recorded input will not read back. Nothing here runs a
 * command; a failed parse leaves only a message, to which the caller adds its own line prefix.
 */
#include "app/sim/SimCommand.hpp"

#include <cstdio>
#include <vector>

#include "app/InputText.hpp"
#include "app/sim/SimLimits.hpp"

// Returns null for an unknown name. The pointer leads into the constant table, so it stays valid
// for the whole program.
const SimCommandSpec* FindSimCommand(std::string_view name) {
  for (const auto& s : kSimCommands)
    if (s.name == name) return &s;
  return nullptr;
}

// Each operation has a row at present. One added without a row would fall back to the first, and
// Text would then write it as "start".
const SimCommandSpec& SimCommand::spec() const {
  for (const auto& s : kSimCommands)
    if (s.op == op) return s;
  return kSimCommands[0];
}

namespace {

using Read = InputText::Read;

bool CommandOneOf(const std::string& w, std::initializer_list<const char*> words) {
  for (auto* x : words)
    if (w == x) return true;
  return false;
}

// Seventeen significant digits are enough for any finite double to read back as the same value:
// 4.5 stays "4.5", while 0.1 becomes "0.10000000000000001". The longest such text is about 24
// characters, well within the buffer.
std::string CommandExact(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

}  // namespace

// The span only borrows the words, so they are held in a local until the other Parse returns; what
// that one keeps, it copies.
std::optional<SimCommand> SimCommand::Parse(const std::string& text, std::string& error) {
  const auto words = InputText::Words(text);
  return Parse(std::span<const std::string>(words), error);
}

std::optional<SimCommand> SimCommand::Parse(std::span<const std::string> w, std::string& error) {
  if (w.empty()) {
    error = "empty command";
    return std::nullopt;
  }
  // This form is for messages only; the lookup below uses the word as it was given.
  const std::string name = InputText::Shown(w[0]);
  const SimCommandSpec* spec = FindSimCommand(w[0]);
  if (!spec) {
    error = "unknown command '" + name + "'";
    return std::nullopt;
  }
  if (!spec->built) {
    error = "unknown command '" + name + "' (" + std::string(spec->missing) + ": not built yet)";
    return std::nullopt;
  }
  const size_t args = w.size() - 1;
  // Has to pass before w[1] or w[2] is touched, because the span is not checked on access. "tap 3"
  // stops here with "'tap' expects X Y, found 1 argument".
  auto want = [&](size_t n, const char* form) {
    if (args == n) return true;
    error = "'" + name + "' expects " + form + ", found " + std::to_string(args) + " argument" +
            (args == 1 ? "" : "s");
    return false;
  };
  auto shown = [&](size_t i) { return InputText::Shown(w[i]); };
  SimCommand c;
  c.op = spec->op;
  switch (c.op) {
    case SimOp::Start:
    case SimOp::Dump:
    case SimOp::Hit:
      if (!want(0, "no arguments")) return std::nullopt;
      break;
    case SimOp::Tap:
    case SimOp::Cell: {
      if (!want(2, "X Y")) return std::nullopt;
      const Read rx = InputText::Number(w[1], -SimLimits::kPoint, SimLimits::kPoint, c.x);
      const Read ry = InputText::Number(w[2], -SimLimits::kPoint, SimLimits::kPoint, c.y);
      // Bad is tested for both values before the range, so a word that is no number beside a
      // number out of range is reported as the former.
      if (rx == Read::Bad || ry == Read::Bad) {
        error = "'" + name + "' expects two numbers X Y, found '" + shown(1) + " " + shown(2) + "'";
        return std::nullopt;
      }
      if (rx != Read::Ok || ry != Read::Ok) {
        // The casts to whole numbers keep to_string from printing six decimals after the limit.
        error = "'" + name + "' expects X and Y from " + std::to_string(-(long long)SimLimits::kPoint) + " to " +
                std::to_string((long long)SimLimits::kPoint) + ", found '" + shown(1) + " " + shown(2) + "'";
        return std::nullopt;
      }
      break;
    }
    case SimOp::Key:
      if (!want(1, "left, right or down")) return std::nullopt;
      if (!CommandOneOf(w[1], {"left", "right", "down"})) {
        error = "unknown key '" + shown(1) + "' (left, right or down)";
        return std::nullopt;
      }
      c.word = w[1];
      break;
    case SimOp::Wait:
      if (!want(1, "a number of seconds")) return std::nullopt;
      // Too large gets its own message naming the limit; the default takes whatever else is not
      // Ok.
      switch (InputText::Number(w[1], 0, SimLimits::kSeconds, c.x)) {
        case Read::Ok: break;
        case Read::TooLarge:
          error = "'wait' may be at most " + std::to_string((long long)SimLimits::kSeconds) +
                  " seconds (one hour of game time), found '" + shown(1) + "'";
          return std::nullopt;
        default:
          error = "'wait' expects a number of seconds, 0 or more, found '" + shown(1) + "'";
          return std::nullopt;
      }
      break;
    case SimOp::Frames:
      if (!want(1, "a number of frames")) return std::nullopt;
      switch (InputText::Whole<long long>(w[1], 0, SimLimits::kFrames, c.n)) {
        case Read::Ok: break;
        case Read::TooLarge:
          error = "'frames' may be at most " + std::to_string(SimLimits::kFrames) +
                  " frames (one hour of game time), found '" + shown(1) + "'";
          return std::nullopt;
        default:
          error = "'frames' expects a whole number of frames, 0 or more, found '" + shown(1) + "'";
          return std::nullopt;
      }
      break;
    case SimOp::Damage:
      if (!want(1, "a health amount")) return std::nullopt;
      // A single message covers both a word that is no number and one out of range, so the two
      // results need not be told apart.
      if (InputText::Whole<long long>(w[1], 0, 1000000000, c.n) != Read::Ok) {
        error = "'damage' expects a whole number from 0 to 1000000000, found '" + shown(1) + "'";
        return std::nullopt;
      }
      break;
    case SimOp::Skill:
      if (!want(1, "a skill kind")) return std::nullopt;
      if (InputText::Whole<long long>(w[1], -1, 3, c.n) != Read::Ok) {
        error = "'skill' expects a kind from -1 (the hammer) to 3, found '" + shown(1) + "'";
        return std::nullopt;
      }
      break;
    case SimOp::Boss:
      if (!want(1, "stones, fireballs, stone-rows, lock-row or stun")) return std::nullopt;
      if (!CommandOneOf(w[1], {"stones", "fireballs", "stone-rows", "lock-row", "stun"})) {
        error = "unknown boss skill '" + shown(1) + "' (stones, fireballs, stone-rows, lock-row or stun)";
        return std::nullopt;
      }
      c.word = w[1];
      break;
    case SimOp::Ad:
      if (!want(1, "watched, skipped, none, primary, secondary or both")) return std::nullopt;
      if (!CommandOneOf(w[1], {"watched", "skipped", "none", "primary", "secondary", "both"})) {
        error = "unknown advert setting '" + shown(1) + "' (watched, skipped, none, primary, secondary or both)";
        return std::nullopt;
      }
      c.word = w[1];
      break;
    case SimOp::Wheel:
      if (!want(1, "an angle")) return std::nullopt;
      if (InputText::Whole<long long>(w[1], SimLimits::kWheelMin, SimLimits::kWheelMax, c.n) != Read::Ok) {
        error = "'wheel' expects a whole angle from " + std::to_string(SimLimits::kWheelMin) + " to " +
                std::to_string(SimLimits::kWheelMax) + ", found '" + shown(1) + "'";
        return std::nullopt;
      }
      break;
    case SimOp::Pause:
      if (!want(1, "on or off")) return std::nullopt;
      if (!CommandOneOf(w[1], {"on", "off"})) {
        error = "'pause' expects on or off, found '" + shown(1) + "'";
        return std::nullopt;
      }
      c.word = w[1];
      break;
    case SimOp::Press:
      if (!want(1, "a button name")) return std::nullopt;
      // Unlike the other word arguments, this one is not compared with a list, so a misspelt
      // button name still parses. The name must be a single word, or the count check above refuses
      // it.
      c.word = w[1];
      break;
  }
  return c;
}

// The line number is not written, as it belongs to the file the command came from.
std::string SimCommand::Text() const {
  std::string s(spec().name);
  switch (op) {
    case SimOp::Tap:
    case SimOp::Cell: return s + " " + CommandExact(x) + " " + CommandExact(y);
    case SimOp::Wait: return s + " " + CommandExact(x);
    case SimOp::Frames:
    case SimOp::Damage:
    case SimOp::Skill:
    case SimOp::Wheel: return s + " " + std::to_string(n);
    case SimOp::Key:
    case SimOp::Boss:
    case SimOp::Ad:
    case SimOp::Pause:
    case SimOp::Press: return s + " " + word;
    // Start, dump and hit have no arguments. A new operation that takes one needs its own case, or
    // its argument is dropped and Parse refuses the line for its count.
    default: return s;
  }
}
