#pragma once
// Wall time since the program started, and the marks of its start-up phases
// ("art checked", "scene built", ...), to see where a cold start goes.
// The clock starts when the program's static data is set up, just before
// main; loading the shared libraries comes before that.
#include <string>
#include <utility>
#include <vector>

namespace eng {

class StartClock {
 public:
  // Milliseconds since the program started.
  static double Ms();
  // Notes that a phase ended now. Safe from any thread.
  static void Mark(const std::string& phase);
  // Every mark so far, in order: the phase and its time in milliseconds.
  static std::vector<std::pair<std::string, double>> Marks();
};

}  // namespace eng
