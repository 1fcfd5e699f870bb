#include "app/sim/SimScript.hpp"

#include <sstream>

std::optional<SimScript> SimScript::Parse(const std::string& text, std::string& error) {
  SimScript s;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string why;
    auto c = SimCommand::Parse(line, why);
    if (!c) {
      error = "script line " + std::to_string(n) + ": " + why;
      return std::nullopt;
    }
    c->line = n;
    s.commands.push_back(*c);
  }
  return s;
}
