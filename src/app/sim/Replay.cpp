/*
 * Turns a run's record into text and back. Write puts out one header line, the inputs in stored
 * order and a closing end line. Parse walks the same lines with two flags: until the header is
 * read a line is taken as the header, after that as an input or the end, and once the end is seen
 * any further line is refused. Checks that need the whole header wait until the loop is over,
 * since its fields may come in any order. A failure returns at once with a message naming the
 * line, so no half-read replay gets out.
 */
#include "app/sim/Replay.hpp"

#include <climits>

#include "app/InputText.hpp"
#include "app/sim/SimLimits.hpp"
#include "app/sim/SimOptions.hpp"

namespace {

using Read = InputText::Read;

std::string ReplayLine(int n) { return "replay line " + std::to_string(n) + ": "; }

}  // namespace

// Fields that hold their default (scene "Game", no board, no tutorial, opened -1) are left out,
// and Parse starts from those same defaults. Changing a default in the class therefore changes
// what older text means.
std::string Replay::Write() const {
  std::string out = "digduel-replay " + std::to_string(kVersion) + " seed " + std::to_string(seed);
  // Level and difficulty go out as a pair, because Parse refuses a header that has one without the
  // other.
  if (levelGiven || scene == "Game") out += " level " + std::to_string(level) + " difficulty " + std::to_string(difficulty);
  if (scene != "Game") out += " scene " + scene;
  if (board) out += " board " + board->Compact();
  if (tutorial) out += " tutorial 1";
  if (opened >= 0) out += " opened " + std::to_string(opened);
  out += "\n";
  for (const auto& in : inputs) out += std::to_string(in.frame) + " " + in.command.Text() + "\n";
  out += "end " + std::to_string(endFrame) + "\n";
  return out;
}

std::optional<Replay> Replay::Parse(const std::string& text, std::string& error) {
  Replay r;
  bool header = false, ended = false;
  bool haveSeed = false, haveLevel = false, haveDifficulty = false, haveBoard = false, haveScene = false,
       haveTutorial = false, haveOpened = false;
  long long level = 0, difficulty = 0;
  int headerLine = 0;
  for (const auto& [n, words] : InputText::Lines(text, false)) {
    const std::string& first = words[0];
    if (!header) {
      long long version = 0;
      const std::string v = words.size() > 1 ? words[1] : "";
      if (first != "digduel-replay" || InputText::Whole(v, LLONG_MIN, LLONG_MAX, version) != Read::Ok) {
        error = ReplayLine(n) + "not a replay (expected 'digduel-replay VERSION ...')";
        return std::nullopt;
      }
      if (version != kVersion) {
        error = ReplayLine(n) + "replay format " + InputText::Shown(v) + " is not known (this build reads " +
                std::to_string(kVersion) + ")";
        return std::nullopt;
      }
      // Fields are pairs of key and value after the name and version: in "digduel-replay 1 seed 7
      // level 0" the keys sit at words 2 and 4.
      for (size_t i = 2; i < words.size(); i += 2) {
        const std::string& key = words[i];
        const std::string shownKey = InputText::Shown(key);
        // The pointer does two jobs: null means the key is unknown, and the flag it points to
        // shows whether the key came before. The same flags tell after the loop which required
        // fields are missing.
        bool* have = key == "seed"         ? &haveSeed
                     : key == "level"      ? &haveLevel
                     : key == "difficulty" ? &haveDifficulty
                     : key == "board"      ? &haveBoard
                     : key == "scene"      ? &haveScene
                     : key == "tutorial"   ? &haveTutorial
                     : key == "opened"     ? &haveOpened
                                           : nullptr;
        if (!have) {
          error = ReplayLine(n) + "unknown header field '" + shownKey + "'";
          return std::nullopt;
        }
        if (*have) {
          error = ReplayLine(n) + "'" + shownKey + "' is given twice";
          return std::nullopt;
        }
        *have = true;
        // Must come before the value is read: an odd word at the end of the header has no partner,
        // and words[i + 1] would lie past the end.
        if (i + 1 >= words.size()) {
          error = ReplayLine(n) + "'" + shownKey + "' has no value";
          return std::nullopt;
        }
        const std::string& value = words[i + 1];
        if (key == "scene") {
          if (!SimOptions::IsStartScene(value)) {
            error = ReplayLine(n) + "'scene' is " + SimOptions::StartScenes() + ", found '" + InputText::Shown(value) + "'";
            return std::nullopt;
          }
          r.scene = value;
          continue;
        }
        if (key == "board") {
          std::string why;
          r.board = BoardFile::ParseCompact(value, why);
          if (!r.board) {
            error = ReplayLine(n) + why;
            return std::nullopt;
          }
          continue;
        }
        if (key == "tutorial") {
          if (value != "0" && value != "1") {
            error = ReplayLine(n) + "'tutorial' is 0 or 1, found '" + InputText::Shown(value) + "'";
            return std::nullopt;
          }
          r.tutorial = value == "1";
          continue;
        }
        if (key == "opened") {
          long long upTo = 0;
          if (InputText::Whole(value, 0LL, 47LL, upTo) != Read::Ok) {
            error = ReplayLine(n) + "'opened' is a level, 0 to 47, found '" + InputText::Shown(value) + "'";
            return std::nullopt;
          }
          r.opened = int(upTo);
          continue;
        }
        // The seed is read straight into its 64-bit field, so the full unsigned range works. Level
        // and difficulty go into wide locals first and are narrowed to int only after CheckLevel
        // has accepted them.
        const bool ok = key == "seed" ? InputText::Whole<uint64_t>(value, 0, UINT64_MAX, r.seed) == Read::Ok
                        : InputText::Whole(value, 0LL, LLONG_MAX, key == "level" ? level : difficulty) == Read::Ok;
        if (!ok) {
          error = ReplayLine(n) + "'" + shownKey + "' needs a whole number, 0 or more, found '" +
                  InputText::Shown(value) + "'";
          return std::nullopt;
        }
      }
      // Runs even when the header gave no level; both values are then still 0.
      if (!SimOptions::CheckLevel(level, difficulty, true, error)) {
        error = ReplayLine(n) + error;
        return std::nullopt;
      }
      r.level = int(level);
      r.difficulty = int(difficulty);
      header = true;
      headerLine = n;
      continue;
    }
    if (ended) {
      error = ReplayLine(n) + "nothing may follow the 'end' line";
      return std::nullopt;
    }
    const std::string shownFirst = InputText::Shown(first);
    if (first == "end") {
      long long f = 0;
      // A wrong word count is turned into Bad, so "end" alone and "end 5 6" get the same message
      // as a value that is no number.
      const Read read = words.size() == 2 ? InputText::Whole(words[1], 0LL, (long long)SimLimits::kFrames, f) : Read::Bad;
      if (read == Read::TooLarge) {
        error = ReplayLine(n) + "'end' may be at most frame " + std::to_string(SimLimits::kFrames) +
                " (one hour of game time), found '" + InputText::Shown(words[1]) + "'";
        return std::nullopt;
      }
      if (read != Read::Ok) {
        error = ReplayLine(n) + "'end' needs one frame number";
        return std::nullopt;
      }
      // Ending on the frame of the last input is allowed. Frame 0 passes only for a run without
      // inputs, since inputs start at frame 1.
      if (!r.inputs.empty() && f < r.inputs.back().frame) {
        error = ReplayLine(n) + "the run ends on frame " + InputText::Shown(words[1]) + ", before its last input";
        return std::nullopt;
      }
      r.endFrame = f;
      ended = true;
      continue;
    }
    long long f = 0;
    const Read read = InputText::Whole(first, 1LL, (long long)SimLimits::kFrames, f);
    if (read == Read::TooLarge) {
      error = ReplayLine(n) + "frame " + shownFirst + " lies past frame " + std::to_string(SimLimits::kFrames) +
              ", the end of an hour of game time";
      return std::nullopt;
    }
    if (read != Read::Ok) {
      error = ReplayLine(n) + "expected a frame number (1 or more) and an input, found '" + shownFirst + "'";
      return std::nullopt;
    }
    // Equal frames are accepted and keep their order in the file, so two inputs may arrive on
    // frame 61, but 60 after 61 is refused.
    if (!r.inputs.empty() && f < r.inputs.back().frame) {
      error = ReplayLine(n) + "frame " + shownFirst + " comes before the frame of the line above";
      return std::nullopt;
    }
    std::string why;
    // Drops the frame number and hands over the rest. A line with nothing but a frame gives an
    // empty span, which comes back as "empty command".
    auto c = SimCommand::Parse(std::span<const std::string>(words).subspan(1), why);
    if (!c) {
      error = ReplayLine(n) + why;
      return std::nullopt;
    }
    // Script commands such as "wait" and "dump" parse well but are refused here, because their
    // table rows are not marked as input.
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
  if (r.board && r.scene != "Game") {
    error = ReplayLine(headerLine) + "a board goes with the fight (scene Game) only";
    return std::nullopt;
  }
  // Outside the fight a run need not have chosen a level.
  r.levelGiven = haveLevel || haveDifficulty || r.scene == "Game";
  // Marks both as present so the loop below asks for the seed alone. A header with scene "Map" and
  // a level but no difficulty does not come this way and fails on the missing difficulty.
  if (!r.levelGiven) haveLevel = haveDifficulty = true;
  for (auto [have, key] : {std::pair{haveSeed, "seed"}, {haveLevel, "level"}, {haveDifficulty, "difficulty"}}) {
    if (!have) {
      error = ReplayLine(headerLine) + "the header has no '" + key + "'";
      return std::nullopt;
    }
  }
  return r;
}
