#pragma once
// The debug log: standard error plus a buffer that tests and the simulator read.
#include <string>
#include <vector>

namespace eng {

class Debug {
 public:
  static void Log(const std::string& msg);
  static void LogWarning(const std::string& msg);
  static void LogError(const std::string& msg);
  // Messages written since the last Take (and clears the buffer).
  static std::vector<std::string> Take();
  static const std::vector<std::string>& Peek();
  static void SetEcho(bool toStderr);  // standard error on or off (default on)
};

}  // namespace eng
