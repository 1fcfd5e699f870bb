/*
 * Points the program's storage at one folder in the constructor and clears that setting in the
 * destructor, deleting the folder only if the constructor made it.
 */
#include "app/sim/SimDataDir.hpp"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "platform/storage/Storage.hpp"

SimDataDir::SimDataDir(const std::string& given) {
  if (!given.empty()) {
    eng::Storage::SetDataDir(given);
    return;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "digduel-sim-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary save folder in " +
                                                         std::filesystem::temp_directory_path().string());
  temp_ = pattern;
  eng::Storage::SetDataDir(temp_);
}

SimDataDir::~SimDataDir() {
  eng::Storage::SetDataDir("");
  if (!temp_.empty()) {
    // With ec passed, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(temp_, ec);
  }
}
