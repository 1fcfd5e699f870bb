/*
 * Takes the replay options out of the command line and prepares a recorded run for the window to
 * step. Open reads and parses the file, makes the data folder, then builds the simulator, stopping
 * with a message at the first step that fails. Only after that are the inputs handed over to the
 * world's own stepping.
 */
#include "app/sim/WindowReplay.hpp"

#include <algorithm>
#include <iostream>

#include "app/FileAccess.hpp"
#include "app/InputText.hpp"
#include "app/sim/Replay.hpp"
#include "app/sim/SimLimits.hpp"
#include "platform/scene/Debug.hpp"

bool WindowReplay::TakeOption(std::vector<std::string>& args, std::string& file, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--replay") {
      // A next word starting with "--" is another option, so "--replay --fast" is refused.
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
        error = "--replay needs a replay file";
        return false;
      }
      // Copied before the erase below removes it.
      file = args[i + 1];
      args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
      return true;
    }
    if (a.rfind("--replay=", 0) == 0) {
      file = a.substr(9);
      if (file.empty()) {
        error = "--replay needs a replay file";
        return false;
      }
      args.erase(args.begin() + long(i));
      return true;
    }
  }
  return true;
}

bool WindowReplay::TakeFast(std::vector<std::string>& args) {
  auto at = std::find(args.begin(), args.end(), "--fast");
  if (at == args.end()) return false;
  args.erase(at);
  return true;
}

bool WindowReplay::Open(const std::string& file, const std::string& dataDir, std::string& error) {
  std::string text;
  if (!FileAccess::Read(file, "the replay file", std::cin, SimLimits::kFileBytes, text, error)) return false;
  auto replay = Replay::Parse(text, error);
  if (!replay) {
    error = InputText::ShownPath(file) + ": " + error;
    return false;
  }
  try {
    // Made before the run is built, and declared before sim_, so it is also destroyed after it.
    data_ = std::make_unique<SimDataDir>(dataDir);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  sim_ = Simulator::ForReplay(*replay, error);
  if (!sim_) return false;
  endFrame_ = replay->endFrame;
  // A local copy lets the action below hold the number and not this object.
  const int64_t end = endFrame_;
  // Said a frame late, so the last recorded frame's state is the recorded one.
  sim_->runner().At(end + 2, [end] {
    eng::Debug::Log("replay: the recorded run ends with frame " + std::to_string(end) + "; the game goes on");
  });
  // The window steps the world itself: the inputs go in at the end of the
  // frame before theirs.
  sim_->runner().RunActionsFromWorld();
  return true;
}
