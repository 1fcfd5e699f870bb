#include "platform/system/Browser.hpp"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/scene/Debug.hpp"

extern char** environ;

namespace eng {

namespace {
std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> f;
  return f;
}

bool& LaunchAllowed() {
  static bool allowed = false;
  return allowed;
}

bool SpawnXdgOpen(const std::string& address) {
#ifdef __EMSCRIPTEN__
  (void)address;
  return false;  // a page opens addresses through the opener its start sets
#else
  // xdg-open returns once the browser has been asked; reaping it at once
  // would block, so a grandchild runs it: the child forks it and leaves.
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    char arg0[] = "xdg-open";
    char* argv[] = {arg0, const_cast<char*>(address.c_str()), nullptr};
    pid_t grandchild = 0;
    int rc = ::posix_spawnp(&grandchild, "xdg-open", nullptr, nullptr, argv, environ);
    ::_exit(rc == 0 ? 0 : 127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}
}  // namespace

bool Browser::Open(const std::string& address) {
  if (address.empty()) {
    Debug::LogWarning("no web address to open");
    return false;
  }
  if (!Opener() && !LaunchAllowed()) {
    Debug::Log("browser: " + address + " not opened: a run without a window starts no browser");
    return false;
  }
  const bool ok = Opener() ? Opener()(address) : SpawnXdgOpen(address);
  if (!ok) Debug::LogError("cannot open " + address + " in the browser: xdg-open could not be run");
  return ok;
}

void Browser::AllowLaunch(bool allowed) { LaunchAllowed() = allowed; }

bool Browser::launchAllowed() { return LaunchAllowed(); }

void Browser::SetOpener(std::function<bool(const std::string&)> opener) { Opener() = std::move(opener); }

}  // namespace eng
