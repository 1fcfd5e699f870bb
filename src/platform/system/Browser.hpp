#pragma once
// Opens a web address in the system browser through xdg-open, without a shell
// and without waiting for the browser.
//
// Only a program that shows a window starts a browser: the desktop loop
// allows it. Tests, the simulator and screenshots never do; there an Open is
// written to the log with the address it would have opened.
#include <functional>
#include <string>

namespace eng {

class Browser {
 public:
  // True when the opener was started; false, with a logged message naming the
  // address, when the address is empty, xdg-open cannot be run, or this run
  // may start no browser.
  static bool Open(const std::string& address);
  // Whether the default opener may start a browser (off until allowed).
  static void AllowLaunch(bool allowed);
  static bool launchAllowed();
  // Replaces the opener (tests and headless runs record instead of opening);
  // an empty function restores xdg-open.
  static void SetOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace eng
