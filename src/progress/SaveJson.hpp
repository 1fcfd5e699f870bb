#pragma once
// Writing and reading a save record's fields as one JSON object. A record
// lists its fields once, in declaration order, through a visitor
// (`template <class Self, class V> static void Visit(Self&, V&)`), with the
// values each may hold; the writer puts them in that order, the reader takes
// each field that reads and leaves the others as they were, and ignores keys
// it does not know.
//
// What reads: an integer field takes a JSON number with no fractional part
// (123, and also 123.0 or 1.23e2, which are the same number) inside the
// field's range; a switch takes true or false. An array takes each element
// that reads, by position: one bad element costs only that element, and an
// array of the wrong length keeps its first entries up to the record's length.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace savejson {

// The top of every counter's range (coins, scores); every counter starts at 0.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class Writer {
 public:
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  void Int(const char* key, int32_t v, int32_t, int32_t) { object[key] = v; }
  void Bool(const char* key, bool v) { object[key] = v; }
  template <size_t N>
  void Bools(const char* key, const std::array<bool, N>& a) {
    object[key] = a;
  }
  template <size_t N>
  void Ints(const char* key, const std::array<int32_t, N>& a, int32_t, int32_t) {
    object[key] = a;
  }
};

class Reader {
 public:
  explicit Reader(const nlohmann::json& j) : j_(j) {}
  // What did not read, one line per field or array entry, naming it; each of
  // them kept the value it had before.
  std::vector<std::string> faults;
  // How many values (fields and array entries) were read.
  size_t taken = 0;

  void Int(const char* key, int32_t& v, int32_t lo, int32_t hi) {
    if (const nlohmann::json* x = Find(key)) TakeInt(key, *x, v, lo, hi, -1);
  }
  void Bool(const char* key, bool& v) {
    if (const nlohmann::json* x = Find(key)) TakeBool(key, *x, v, -1);
  }
  template <size_t N>
  void Bools(const char* key, std::array<bool, N>& a) {
    const nlohmann::json* x = FindArray(key, N);
    for (size_t i = 0; x && i < N && i < x->size(); ++i) TakeBool(key, (*x)[i], a[i], int(i));
  }
  template <size_t N>
  void Ints(const char* key, std::array<int32_t, N>& a, int32_t lo, int32_t hi) {
    const nlohmann::json* x = FindArray(key, N);
    for (size_t i = 0; x && i < N && i < x->size(); ++i) TakeInt(key, (*x)[i], a[i], lo, hi, int(i));
  }

 private:
  const nlohmann::json* Find(const char* key);
  // The array under the key, also when its length is wrong (a fault then).
  const nlohmann::json* FindArray(const char* key, size_t n);
  void TakeInt(const char* key, const nlohmann::json& x, int32_t& v, int32_t lo, int32_t hi, int index);
  void TakeBool(const char* key, const nlohmann::json& x, bool& v, int index);
  const nlohmann::json& j_;
};

// The record as one line: no white space, keys in declaration order.
template <class R>
std::string ToLine(const R& r) {
  Writer w;
  R::Visit(r, w);
  return w.object.dump();
}

// Reads into the record every field of the JSON object that reads; the others
// keep the record's values. Answers what did not read (empty: everything did),
// and sets `taken` to how many values did. A value that is not an object
// reads nothing.
template <class R>
std::vector<std::string> Salvage(const nlohmann::json& j, R& r, size_t* taken = nullptr) {
  if (taken) *taken = 0;
  if (!j.is_object()) return {"the file holds no JSON object"};
  Reader rd(j);
  R::Visit(r, rd);
  if (taken) *taken = rd.taken;
  return rd.faults;
}

// The faults as one line for the log: the first few, and how many more.
std::string Summary(const std::vector<std::string>& faults);

// All or nothing: fills the record only when every field reads; false with
// the faults otherwise.
template <class R>
bool FromJson(const nlohmann::json& j, R& out, std::string& error) {
  R r;
  const std::vector<std::string> faults = Salvage(j, r);
  if (!faults.empty()) {
    error = Summary(faults);
    return false;
  }
  out = r;
  return true;
}

}  // namespace savejson
