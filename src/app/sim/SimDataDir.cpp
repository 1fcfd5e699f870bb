/*
 * Points the static storage setting at a run's folder and then locks it; destruction undoes these
 * steps in reverse order.
 */
#include "app/sim/SimDataDir.hpp"

#include <stdlib.h>

#include <filesystem>

#include "platform/storage/Storage.hpp"

SimDataDir::SimDataDir(const std::string& given) {
  if (!given.empty()) {
    eng::Storage::SetDataDir(given);
  } else {
    std::string pattern = (std::filesystem::temp_directory_path() / "digduel-sim-XXXXXX").string();
    // mkdtemp writes the real name over the X's in pattern itself, so temp_ is copied only
    // afterwards.
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a temporary save folder in " +
                               std::filesystem::temp_directory_path().string());
    temp_ = pattern;
    eng::Storage::SetDataDir(temp_);
  }
  std::string message;
  if (lock_.Take(eng::Storage::DataDir(), message) != eng::DataFolderLock::Result::Taken) {
    // No destructor runs when a constructor throws, so the setting and temporary folder are undone
    // here.
    eng::Storage::SetDataDir("");
    if (!temp_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(temp_, ec);
    }
    throw Refused(message);
  }
}

SimDataDir::~SimDataDir() {
  lock_.Release();
  eng::Storage::SetDataDir("");
  // Empty for a given folder, which therefore stays on disk.
  if (!temp_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temp_, ec);
  }
}
