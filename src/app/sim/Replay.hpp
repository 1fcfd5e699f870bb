#pragma once
// A replay: a header line with the format version, seed, level, difficulty,
// the scene when it is not "Game", the board if one was given, "tutorial 1"
// if the tutorial showed and "opened N" if the levels up to N were opened in
// the save before the run (as --rounds does), then one line per input with the frame it arrives
// on, and last `end F`, the frame the run stopped after. The header names each
// field once; a run that starts outside the fight and chose no level has no
// level and difficulty; frames run from 1 to 216000 (an hour of game time,
// SimLimits).
//
//   digduel-replay 1 seed 7 level 0 difficulty 0 board 7:RRYB..@/SSSSSSS
//   61 start
//   95 tap -2 4.5
//   140 key left
//   end 7200
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/BoardFile.hpp"
#include "app/sim/SimCommand.hpp"

class Replay {
 public:
  static constexpr int kVersion = 1;

  struct Input {
    int64_t frame = 0;
    SimCommand command;
  };

  uint64_t seed = 1;
  int level = 0;
  int difficulty = 0;
  std::string scene = "Game";
  bool levelGiven = true;  // outside the fight, a level only when one was chosen
  std::optional<BoardFile> board;
  bool tutorial = false;  // written as "tutorial 1" when on
  int opened = -1;        // the levels 0 to this were opened in the save first; -1 none
  std::vector<Input> inputs;  // in frame order
  int64_t endFrame = 0;

  std::string Write() const;
  // On failure returns nothing and sets error ("replay line 3: ...").
  static std::optional<Replay> Parse(const std::string& text, std::string& error);
};
