/*
 * Holds number reading and writing to the C++ library's own results instead of hand-written ones.
 * Reading passes each text to ReadDecimal and std::from_chars and wants the same stop, error code
 * and value, for double and float. Writing turns floats into text with ShortestText, reads that
 * back with strtof and compares its digit count with std::to_chars.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/text/Decimal.hpp"
#include "platform/time/Random.hpp"

using namespace eng;

namespace {
template <class T>
void ExpectSameAsFromChars(const std::string& text) {
  const char* b = text.data();
  const char* e = b + text.size();
  // Both start at -7 because from_chars leaves its output alone when it fails: after "." or
  // "1e999" ReadDecimal must have left the -7 in place too.
  T mine = T(-7), theirs = T(-7);
  const DecimalRead r = ReadDecimal(b, e, mine);
  const auto s = std::from_chars(b, e, theirs, std::chars_format::general);
  EXPECT_EQ(r.ptr - b, s.ptr - b) << "'" << text << "' (" << sizeof(T) << " bytes)";
  EXPECT_EQ(int(r.ec), int(s.ec)) << "'" << text << "' (" << sizeof(T) << " bytes)";
  // NaN is unequal even to itself, so the plain comparison below would fail on a correct read.
  if (std::isnan(theirs)) {
    EXPECT_TRUE(std::isnan(mine)) << text;
  } else {
    EXPECT_EQ(mine, theirs) << "'" << text << "' (" << sizeof(T) << " bytes)";
  }
}
}  // namespace

TEST(Decimal, ReadsWhatTheStandardReaderReads) {
  // Where the number stops, what went wrong and the value, as std::from_chars.
  const char* texts[] = {"0", "-0", "7", "1.5", "-2.25", ".5", "5.", ".", "-", "-.", "+1", " 1", "1 ", "1e3",
                         "1E-3", "1e", "1e+", "1e+2x", "2.5e-3.1", "12abc", "0x10", "inf", "-INF", "Infinity",
                         "infinit", "nan", "NaN(123)", "nan(", "1e308", "1e39", "3.4028235e38", "3.5e38", "1e999",
                         "-1e999", "1e-999", "1e-40", "4.9e-324", "123456789012345678901234567890", "0.1",
                         "0.30000000000000004", "00012.500", "1.17549435e-38", ""};
  for (const char* t : texts) {
    ExpectSameAsFromChars<double>(t);
    // The width matters: "1e39" fits a double but is out of range for a float.
    ExpectSameAsFromChars<float>(t);
  }
}

TEST(Decimal, ShortestTextReadsBackWithNoDigitToSpare) {
  Random r(5);
  std::vector<float> values = {0.f, -0.f, 0.1f, 1.f / 3.f, 1e10f, 1e-10f, 123456.f, 3.4028235e38f, 1.4e-45f, -2.5f};
  for (int i = 0; i < 20000; ++i) values.push_back((r.Value() - 0.5f) * std::pow(10.f, float(r.Range(-12, 13))));
  for (float v : values) {
    const std::string mine = ShortestText(v);
    EXPECT_EQ(std::strtof(mine.c_str(), nullptr), v) << mine;
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
    // As many significant digits as the standard's shortest form.
    auto digits = [](std::string_view s) {
      s = s.substr(0, s.find_first_of("eE"));
      std::string d;
      for (char c : s)
        if (c >= '0' && c <= '9') d += c;
      // Zeros at either end only place the decimal point, so they don't count: "0.00120" becomes
      // "000120", then "120", and gives 2. A zero value has nothing left and counts as one digit.
      const size_t first = d.find_first_not_of('0');
      if (first == std::string::npos) return size_t(1);
      d = d.substr(first);
      return d.find_last_not_of('0') + 1;
    };
    EXPECT_EQ(digits(mine), digits(std::string_view(buf, size_t(end - buf)))) << mine;
  }
}
