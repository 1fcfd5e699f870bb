/*
 * Turns a script's text into commands, stopping at the first line that SimCommand::Parse refuses
 * or that takes the running total of waits and frames over the limit.
 */
#include "app/sim/SimScript.hpp"

#include "app/InputText.hpp"
#include "app/sim/SimLimits.hpp"

std::optional<SimScript> SimScript::Parse(const std::string& text, std::string& error) {
  SimScript s;
  double seconds = 0;  // game time the waits and frames ask for so far
  for (const auto& [n, words] : InputText::Lines(text, true)) {
    std::string why;
    auto c = SimCommand::Parse(words, why);
    if (!c) {
      error = "script line " + std::to_string(n) + ": " + why;
      return std::nullopt;
    }
    if (c->op == SimOp::Wait) seconds += c->x;
    if (c->op == SimOp::Frames) seconds += double(c->n) / 60.0;
    // The margin absorbs rounding: 36,000 waits of 0.1 s may sum to slightly more than 3600.
    if (seconds > SimLimits::kSeconds + 1e-6) {
      error = "script line " + std::to_string(n) + ": the waits come to more than one hour of game time (" +
              std::to_string((long long)SimLimits::kSeconds) + " s), the longest a run may last";
      return std::nullopt;
    }
    c->line = n;
    s.commands.push_back(*c);
  }
  return s;
}
