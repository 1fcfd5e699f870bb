#pragma once
// The simulator's commands: one line of a script, or one input of a replay.
//
// The table below is the one place that says which commands this build
// offers. A command whose system is not built yet is refused like an unknown
// one; the issue that builds the system turns its `built` flag on.
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class SimOp { Start, Tap, Cell, Key, Wait, Frames, Dump, Hit, Damage, Skill, Boss, Ad, Pause, Press, Wheel };

struct SimCommandSpec {
  std::string_view name;
  SimOp op;
  bool built;
  std::string_view missing;  // what is not built yet, for the refusal message
  bool input;                // a replay records it
};

inline constexpr SimCommandSpec kSimCommands[] = {
    {"start", SimOp::Start, true, "", true},
    {"tap", SimOp::Tap, true, "", true},
    {"cell", SimOp::Cell, true, "", true},
    {"key", SimOp::Key, true, "", true},
    {"wait", SimOp::Wait, true, "", false},
    {"frames", SimOp::Frames, true, "", false},
    {"dump", SimOp::Dump, true, "", false},
    {"hit", SimOp::Hit, true, "", true},
    {"damage", SimOp::Damage, true, "", true},
    {"skill", SimOp::Skill, true, "", true},
    {"boss", SimOp::Boss, true, "", true},
    {"ad", SimOp::Ad, true, "", true},
    {"pause", SimOp::Pause, true, "", true},
    {"press", SimOp::Press, true, "", true},
    {"wheel", SimOp::Wheel, true, "", true},
};

const SimCommandSpec* FindSimCommand(std::string_view name);

struct SimCommand {
  SimOp op = SimOp::Dump;
  int line = 0;     // line in its file
  double x = 0;     // tap, cell: the point; wait: seconds
  double y = 0;
  long long n = 0;  // frames, damage, skill kind, wheel angle
  std::string word; // key, boss, ad, pause, press: the word after the command

  // Reads one line (comment already removed, not empty), or its words. On
  // failure returns nothing and sets error to the message without the line
  // prefix. Numbers have the ranges of SimLimits: a point within a million
  // cells, a wait of at most an hour, at most an hour of frames.
  static std::optional<SimCommand> Parse(const std::string& text, std::string& error);
  static std::optional<SimCommand> Parse(std::span<const std::string> words, std::string& error);
  // The command as a line Parse reads back exactly.
  std::string Text() const;
  const SimCommandSpec& spec() const;
};
