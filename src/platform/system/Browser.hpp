#pragma once
// Opens a web address in the system browser through xdg-open, without a shell
// and without waiting for the browser.
#include <functional>
#include <string>

namespace eng {

class Browser {
 public:
  // True when the opener was started; false, with a logged message naming the
  // address, when the address is empty or xdg-open cannot be run.
  static bool Open(const std::string& address);
  // Replaces the opener (tests and headless runs record instead of opening);
  // an empty function restores xdg-open.
  static void SetOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace eng
