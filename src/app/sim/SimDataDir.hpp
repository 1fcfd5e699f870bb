#pragma once
// The save folder of a run: the one given, or a fresh temporary folder that
// is removed when this goes, so a simulation, a replay or a screenshot never
// touches the player's saves. Either way the folder is locked while this
// lives: no other game or simulation uses it meanwhile.
#include <stdexcept>
#include <string>

#include "platform/storage/DataFolderLock.hpp"

class SimDataDir {
 public:
  // The folder given is in use by another program (or cannot be locked):
  // bad input, with a message naming the folder and the holder.
  struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // Throws Refused as above, and std::runtime_error when no temporary folder
  // can be made.
  explicit SimDataDir(const std::string& given);
  ~SimDataDir();
  SimDataDir(const SimDataDir&) = delete;
  SimDataDir& operator=(const SimDataDir&) = delete;

 private:
  std::string temp_;
  eng::DataFolderLock lock_;
};
