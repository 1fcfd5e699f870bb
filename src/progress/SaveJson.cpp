/*
 * Checks a parsed save field by field and keeps the first fault as a message. Find and FindArray
 * locate a key, TakeInt and TakeBool check and store its value, and once error is set they do
 * nothing more. Fields read before a fault stay filled, which is why FromJson reads into a
 * temporary record.
 */
#include "progress/SaveJson.hpp"

namespace savejson {

namespace {
std::string Where(const char* key, int index) {
  // Index 2 gives "key" entry 2; a single value passes -1 and gets the key alone.
  return std::string("\"").append(key).append("\"") + (index >= 0 ? " entry " + std::to_string(index) : std::string());
}
}  // namespace

const nlohmann::json* Reader::Find(const char* key) {
  if (!error.empty()) return nullptr;
  auto it = j_.find(key);
  if (it == j_.end()) {
    error = "the key \"" + std::string(key) + "\" is missing";
    return nullptr;
  }
  return &*it;
}

const nlohmann::json* Reader::FindArray(const char* key, size_t n) {
  const nlohmann::json* x = Find(key);
  if (!x) return nullptr;
  if (!x->is_array()) {
    error = std::string("\"").append(key).append("\" is not an array");
    return nullptr;
  }
  if (x->size() != n) {
    error = std::string("\"").append(key).append("\" holds ") + std::to_string(x->size()) + " entries, " + std::to_string(n) +
            " expected";
    return nullptr;
  }
  return x;
}

void Reader::TakeInt(const char* key, const nlohmann::json& x, int32_t& v, int32_t lo, int32_t hi, int index) {
  if (!error.empty()) return;
  int64_t n = 0;
  if (x.is_number_integer()) {
    if (x.is_number_unsigned()) {
      const uint64_t u = x.get<uint64_t>();
      // Capped rather than cast, since a value above the int64 maximum would turn negative; the
      // range check below then refuses it.
      n = u > uint64_t(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max() : int64_t(u);
    } else {
      n = x.get<int64_t>();
    }
  } else {
    // A number written as 3.0 is parsed as floating point and refused as well.
    error = Where(key, index) + " is not a whole number";
    return;
  }
  // kAny equals the int32 minimum, so for hi it must be swapped for the maximum. With limits 0 to
  // 47, a value of 48 is refused.
  const int64_t min = lo == kAny ? std::numeric_limits<int32_t>::min() : lo;
  const int64_t max = hi == kAny ? std::numeric_limits<int32_t>::max() : hi;
  if (n < min || n > max) {
    error = Where(key, index) + " is " + std::to_string(n) + ", expected " + std::to_string(min) + " to " +
            std::to_string(max);
    return;
  }
  v = int32_t(n);
}

void Reader::TakeBool(const char* key, const nlohmann::json& x, bool& v, int index) {
  if (!error.empty()) return;
  // The numbers 0 and 1 are not accepted as booleans.
  if (!x.is_boolean()) {
    error = Where(key, index) + " is not true or false";
    return;
  }
  v = x.get<bool>();
}

}  // namespace savejson
