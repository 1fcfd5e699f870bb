#pragma once
// The ranges of every number the simulator reads, from its command line, a
// board, a script or a replay. What lies outside is refused before anything
// runs; the README's simulator section lists them.
#include <cstddef>
#include <cstdint>

#include "progress/WheelPlayManage.hpp"

struct SimLimits {
  // A run lasts at most one hour of game time, whatever asks for more: a bot,
  // --seconds, a script's waits or a replay's end. A frame is 1/60 s.
  static constexpr double kSeconds = 3600;
  static constexpr int64_t kFrames = 216000;
  // Positions are floats: rows must stay far inside the range where a float
  // still tells half cells apart (below 2^22), or a character never settles.
  // Every row of a board lies from -kRowY to kRowY, and a fall of an hour
  // (about 18,000 rows) from the lowest one still ends far above 2^22.
  static constexpr int kRowY = 100000;
  // A board is built whole at the start; this many rows load in a fraction of a second.
  static constexpr int kBoardRows = 5000;
  // A tap's world point, in cells: the column is seven wide and at most a few
  // hundred thousand rows from the top; anything beyond hits nothing.
  static constexpr double kPoint = 1000000;
  // The largest board, script or replay file read: a replay of an hour with
  // a tap every second frame is about 5 MB.
  static constexpr size_t kFileBytes = 8u << 20;
  // Rounds of one level in one run (--rounds); an hour of game time still bounds them all.
  static constexpr int kRounds = 100;
  // The lucky wheel's drawn angles, whole degrees.
  static constexpr int kWheelMin = WheelPlayManage::kMinAngle;
  static constexpr int kWheelMax = WheelPlayManage::kMaxAngle;
};
