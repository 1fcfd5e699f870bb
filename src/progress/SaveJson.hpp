#pragma once
// Writing and reading a save record's fields as one JSON object. A record
// lists its fields once, in declaration order, through a visitor
// (`template <class Self, class V> static void Visit(Self&, V&)`); the writer
// puts them in that order, the reader demands every one of them with its type,
// its length and the values it may hold, and ignores keys it does not know.
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace savejson {

constexpr int32_t kAny = std::numeric_limits<int32_t>::min();

class Writer {
 public:
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  void Int(const char* key, int32_t v, int32_t = kAny, int32_t = kAny) { object[key] = v; }
  void Bool(const char* key, bool v) { object[key] = v; }
  template <size_t N>
  void Bools(const char* key, const std::array<bool, N>& a) {
    object[key] = a;
  }
  template <size_t N>
  void Ints(const char* key, const std::array<int32_t, N>& a, int32_t = kAny, int32_t = kAny) {
    object[key] = a;
  }
};

class Reader {
 public:
  explicit Reader(const nlohmann::json& j) : j_(j) {}
  // The first fault found, naming the key; empty while all is well.
  std::string error;

  void Int(const char* key, int32_t& v, int32_t lo = kAny, int32_t hi = kAny) {
    if (const nlohmann::json* x = Find(key)) TakeInt(key, *x, v, lo, hi, -1);
  }
  void Bool(const char* key, bool& v) {
    if (const nlohmann::json* x = Find(key)) TakeBool(key, *x, v, -1);
  }
  template <size_t N>
  void Bools(const char* key, std::array<bool, N>& a) {
    const nlohmann::json* x = FindArray(key, N);
    for (size_t i = 0; x && i < N && error.empty(); ++i) TakeBool(key, (*x)[i], a[i], int(i));
  }
  template <size_t N>
  void Ints(const char* key, std::array<int32_t, N>& a, int32_t lo = kAny, int32_t hi = kAny) {
    const nlohmann::json* x = FindArray(key, N);
    for (size_t i = 0; x && i < N && error.empty(); ++i) TakeInt(key, (*x)[i], a[i], lo, hi, int(i));
  }

 private:
  const nlohmann::json* Find(const char* key);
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

// Fills the record from a parsed JSON value; false with a message naming the
// key when something is missing, of the wrong type or length, or out of range.
template <class R>
bool FromJson(const nlohmann::json& j, R& out, std::string& error) {
  if (!j.is_object()) {
    error = "the file holds no JSON object";
    return false;
  }
  R r;
  Reader rd(j);
  R::Visit(r, rd);
  if (!rd.error.empty()) {
    error = rd.error;
    return false;
  }
  out = r;
  return true;
}

}  // namespace savejson
