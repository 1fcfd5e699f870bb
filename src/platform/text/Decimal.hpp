#pragma once
// Decimal numbers to and from text without the floating-point
// std::from_chars and std::to_chars, which not every standard library has
// (the WebAssembly build's lacks them); the same answers on every build.
#include <string>
#include <system_error>

namespace eng {

struct DecimalRead {
  const char* ptr;  // the first character after the number, or the start when there is none
  std::errc ec;     // invalid_argument: no number; result_out_of_range: too large or too small for the type
};

// Reads the longest number at the start of [b, e) as std::from_chars in its
// general format does: an optional '-', digits with at most one point, an
// optional exponent; "inf", "infinity" and "nan" in any case. No '+', no
// spaces, no hexadecimal. Out of range (past the largest value, or so small
// it rounds to zero) leaves `out` alone.
DecimalRead ReadDecimal(const char* b, const char* e, double& out);
DecimalRead ReadDecimal(const char* b, const char* e, float& out);

// The shortest text with at most nine significant digits that reads back as
// exactly v ("0.1", "1e+10", "-2.5").
std::string ShortestText(float v);

}  // namespace eng
