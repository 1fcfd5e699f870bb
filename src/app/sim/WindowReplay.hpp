#pragma once
// `digduel --replay FILE`: a recorded run played back in the desktop window.
// The run is set up as `digduel sim --replay` sets it up (seed, level, board,
// a fresh save folder) and its inputs arrive on their frames while the window
// steps the world against real time.
#include <memory>
#include <string>
#include <vector>

#include "app/sim/SimDataDir.hpp"
#include "app/sim/Simulator.hpp"

class WindowReplay {
 public:
  // Takes "--replay FILE" out of the desktop command line into file. False
  // with a message when the option has no file name.
  static bool TakeOption(std::vector<std::string>& args, std::string& file, std::string& error);
  // Takes "--fast" out of the command line: true when it was there. The
  // replay then steps one frame per drawn frame, as fast as the window draws.
  static bool TakeFast(std::vector<std::string>& args);

  // Reads the replay and builds its run in a world of its own (the current
  // one). False with a message naming the file and line when the file is bad.
  bool Open(const std::string& file, const std::string& dataDir, std::string& error);

  eng::World& world() { return sim_->world(); }
  int64_t endFrame() const { return endFrame_; }

 private:
  std::unique_ptr<SimDataDir> data_;
  std::unique_ptr<Simulator> sim_;
  int64_t endFrame_ = 0;
};
