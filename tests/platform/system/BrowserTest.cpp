// Opening a web address: only a run that is allowed to (the window's) starts
// the browser; any other run only logs the address.
#include "platform/system/Browser.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "platform/scene/Debug.hpp"

namespace {

namespace fs = std::filesystem;

// An xdg-open of the test's own, first on the PATH: it writes the address
// it was given into a file named by it.
class BrowserOnThePath : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("dd_browser_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path opener = dir / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << dir.string() << "/opened-$(basename \"$1\")\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    oldPath = path ? path : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    eng::Debug::SetEcho(false);
    eng::Debug::Take();
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    eng::Browser::AllowLaunch(false);
    eng::Debug::SetEcho(true);
    fs::remove_all(dir);
  }
  // Whether the opener ran for the page, waiting up to two seconds for it.
  bool Opened(const std::string& page) {
    for (int i = 0; i < 200; ++i) {
      if (fs::exists(dir / ("opened-" + page))) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  fs::path dir;
  std::string oldPath;
};

}  // namespace

TEST_F(BrowserOnThePath, StartsNoBrowserUntilTheRunAllowsIt) {
  EXPECT_FALSE(eng::Browser::Open("https://example.org/quiet"));
  const std::string log = ::testing::PrintToString(eng::Debug::Take());
  EXPECT_NE(log.find("https://example.org/quiet"), std::string::npos) << log;

  eng::Browser::AllowLaunch(true);
  EXPECT_TRUE(eng::Browser::Open("https://example.org/shown"));
  EXPECT_TRUE(Opened("shown")) << "the opener on the PATH ran";
  EXPECT_FALSE(fs::exists(dir / "opened-quiet")) << "the first address, asked for first, was never handed to it";
}
