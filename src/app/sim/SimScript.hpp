#pragma once
// A script: one command per line, `#` starts a comment. The whole script is
// read and checked before any of it runs; its waits and frames together ask
// for at most one hour of game time.
#include <optional>
#include <string>
#include <vector>

#include "app/sim/SimCommand.hpp"

class SimScript {
 public:
  std::vector<SimCommand> commands;

  // On failure returns nothing and sets error ("script line 4: unknown command 'jump'").
  static std::optional<SimScript> Parse(const std::string& text, std::string& error);
};
