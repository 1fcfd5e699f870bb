/*
 * Every message goes through Write, which buffers it without its prefix and, if echo is on, prints
 * it with the prefix.
 */
#include "platform/scene/Debug.hpp"

#include <cstdio>

namespace eng {

namespace {
std::vector<std::string>& Buffer() {
  static std::vector<std::string> b;
  return b;
}
bool& Echo() {
  static bool e = true;
  return e;
}
void Write(const char* prefix, const std::string& m) {
  Buffer().push_back(m);
  // Bounds the memory: message 10001 drops the oldest 5000, leaving 5001, so Take may miss early
  // ones.
  if (Buffer().size() > 10000) Buffer().erase(Buffer().begin(), Buffer().begin() + 5000);
  if (Echo()) std::fprintf(stderr, "%s%s\n", prefix, m.c_str());
}
}  // namespace

void Debug::Log(const std::string& m) { Write("", m); }
void Debug::LogWarning(const std::string& m) { Write("warning: ", m); }
void Debug::LogError(const std::string& m) { Write("error: ", m); }
std::vector<std::string> Debug::Take() {
  std::vector<std::string> out;
  out.swap(Buffer());
  return out;
}
const std::vector<std::string>& Debug::Peek() { return Buffer(); }
void Debug::SetEcho(bool e) { Echo() = e; }

}  // namespace eng
