#include "platform/text/Decimal.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The length of `word` at p, in any case, or 0.
size_t Word(const char* p, const char* e, const char* word) {
  size_t n = 0;
  for (; word[n]; ++n)
    if (p + n >= e || Lower(p[n]) != word[n]) return 0;
  return n;
}

// Where the number that starts at b ends (b itself when none does).
const char* NumberEnd(const char* b, const char* e) {
  const char* p = b;
  if (p != e && *p == '-') ++p;
  if (size_t n = Word(p, e, "infinity")) return p + n;
  if (size_t n = Word(p, e, "inf")) return p + n;
  if (size_t n = Word(p, e, "nan")) {
    p += n;
    // nan(chars) as the C library writes it
    if (p != e && *p == '(') {
      const char* q = p + 1;
      while (q != e && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')) ++q;
      if (q != e && *q == ')') return q + 1;
    }
    return p;
  }
  const char* digits = p;
  while (p != e && IsDigit(*p)) ++p;
  bool any = p != digits;
  if (p != e && *p == '.') {
    const char* frac = ++p;
    while (p != e && IsDigit(*p)) ++p;
    any = any || p != frac;
  }
  if (!any) return b;
  if (p != e && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != e && (*q == '+' || *q == '-')) ++q;
    const char* exp = q;
    while (q != e && IsDigit(*q)) ++q;
    if (q != exp) p = q;  // an "e" without digits is not part of the number
  }
  return p;
}

template <class T>
DecimalRead Read(const char* b, const char* e, T& out) {
  const char* end = NumberEnd(b, e);
  if (end == b) return {b, std::errc::invalid_argument};
  const std::string text(b, end);
  errno = 0;
  char* stop = nullptr;
  T v;
  if constexpr (sizeof(T) == sizeof(float))
    v = std::strtof(text.c_str(), &stop);
  else
    v = std::strtod(text.c_str(), &stop);
  if (stop != text.c_str() + text.size()) return {b, std::errc::invalid_argument};
  // strtod reports a result past the largest value, and one that falls below
  // the normal range; only the first and a result of zero lose the number.
  if (errno == ERANGE && (std::isinf(v) || v == T(0))) return {end, std::errc::result_out_of_range};
  out = v;
  return {end, std::errc()};
}

}  // namespace

DecimalRead ReadDecimal(const char* b, const char* e, double& out) { return Read(b, e, out); }
DecimalRead ReadDecimal(const char* b, const char* e, float& out) { return Read(b, e, out); }

std::string ShortestText(float v) {
  char buf[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
    if (std::strtof(buf, nullptr) == v || std::isnan(v)) break;
  }
  return buf;
}

}  // namespace eng
