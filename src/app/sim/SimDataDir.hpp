#pragma once
// The save folder of a simulated run: the one given, or a fresh temporary
// folder that is removed when this goes, so a simulation or a replay never
// touches the player's saves.
#include <string>

class SimDataDir {
 public:
  // Throws std::runtime_error when no temporary folder can be made.
  explicit SimDataDir(const std::string& given);
  ~SimDataDir();
  SimDataDir(const SimDataDir&) = delete;
  SimDataDir& operator=(const SimDataDir&) = delete;

 private:
  std::string temp_;
};
