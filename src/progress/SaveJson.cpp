/*
 * Checks JSON values one by one for a save record and puts into words what was refused. Find and
 * FindArray look a key up; TakeInt and TakeBool store a value after it has passed its checks. A
 * refused value adds a line to faults and leaves its field alone, so reading carries on with the
 * next.
 */
#include "progress/SaveJson.hpp"

#include <cmath>

namespace savejson {

namespace {
std::string Where(const char* key, int index) {
  return std::string("\"").append(key).append("\"") + (index >= 0 ? " entry " + std::to_string(index) : std::string());
}

// A JSON number with no fractional part, held inside int64 (a larger one
// stays larger than any range); false for anything else.
bool WholeNumber(const nlohmann::json& x, int64_t& n) {
  constexpr int64_t kTop = std::numeric_limits<int64_t>::max(), kBottom = std::numeric_limits<int64_t>::min();
  if (x.is_number_unsigned()) {
    const uint64_t u = x.get<uint64_t>();
    n = u > uint64_t(kTop) ? kTop : int64_t(u);
    return true;
  }
  if (x.is_number_integer()) {
    n = x.get<int64_t>();
    return true;
  }
  if (!x.is_number_float()) return false;
  const double d = x.get<double>();
  // The finite test is needed because infinity equals its own truncation and would pass as whole.
  if (!std::isfinite(d) || std::trunc(d) != d) return false;
  // 2^63 is exactly representable; everything at or past it saturates.
  n = d >= 9223372036854775808.0 ? kTop : d <= -9223372036854775808.0 ? kBottom : int64_t(d);
  return true;
}
}  // namespace

// With seven faults, the first five are joined by "; " and the line ends in "; and 2 more".
std::string Summary(const std::vector<std::string>& faults) {
  constexpr size_t kShown = 5;
  std::string s;
  for (size_t i = 0; i < faults.size() && i < kShown; ++i) s += (i ? "; " : "") + faults[i];
  if (faults.size() > kShown) s += "; and " + std::to_string(faults.size() - kShown) + " more";
  return s;
}

const nlohmann::json* Reader::Find(const char* key) {
  auto it = j_.find(key);
  if (it == j_.end()) {
    faults.push_back("the key \"" + std::string(key) + "\" is missing");
    return nullptr;
  }
  return &*it;
}

const nlohmann::json* Reader::FindArray(const char* key, size_t n) {
  const nlohmann::json* x = Find(key);
  if (!x) return nullptr;
  if (!x->is_array()) {
    faults.push_back(Where(key, -1) + " is not an array");
    return nullptr;
  }
  // A wrong length is noted but the array is still handed back. Ten entries where 12 are expected
  // give one fault, and the last two elements keep their values.
  if (x->size() != n)
    faults.push_back(Where(key, -1) + " holds " + std::to_string(x->size()) + " entries, " + std::to_string(n) +
                     " expected");
  return x;
}

void Reader::TakeInt(const char* key, const nlohmann::json& x, int32_t& v, int32_t lo, int32_t hi, int index) {
  int64_t n = 0;
  if (!WholeNumber(x, n)) {
    faults.push_back(Where(key, index) + " is not a whole number");
    return;
  }
  // Compared as int64 before narrowing: 4294967296 is refused here, where a cast to int32 first
  // would have turned it into 0.
  if (n < lo || n > hi) {
    faults.push_back(Where(key, index) + " is " + std::to_string(n) + ", expected " + std::to_string(lo) + " to " +
                     std::to_string(hi));
    return;
  }
  v = int32_t(n);
  ++taken;
}

void Reader::TakeBool(const char* key, const nlohmann::json& x, bool& v, int index) {
  if (!x.is_boolean()) {
    faults.push_back(Where(key, index) + " is not true or false");
    return;
  }
  v = x.get<bool>();
  ++taken;
}

}  // namespace savejson
