#pragma once
// What every reader of the program's input shares: a text cut into lines of
// words, numbers read from a whole word, and a word made safe to echo in a
// message.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "platform/storage/ShownText.hpp"

class InputText {
 public:
  struct Line {
    int number = 0;  // from 1
    std::vector<std::string> words;
  };

  // The lines that hold at least one word, with their numbers. Words are
  // separated by spaces, tabs and carriage returns; with comments, `#` starts a
  // comment that runs to the end of its line.
  static std::vector<Line> Lines(std::string_view text, bool comments);
  static std::vector<std::string> Words(std::string_view line);

  enum class Read { Ok, Bad, TooSmall, TooLarge };

  // A whole number that is the whole word, with an optional sign, from lo to
  // hi. Bad when the word is no whole number (for an unsigned type, a '-');
  // TooSmall or TooLarge when it lies outside the range or the type.
  template <class T>
  static Read Whole(std::string_view word, T lo, T hi, T& out);
  // A finite decimal number that is the whole word ("1.5", "-2", "1e-3"),
  // from lo to hi. "nan", "inf" and hexadecimal forms are Bad.
  static Read Number(std::string_view word, double lo, double hi, double& out);

  // The word as a message may show it: at most `limit` shown characters (an
  // escape counts as all of its own), then "…";
  // NUL and other control bytes and bytes that are no UTF-8 as \xNN, the
  // invisible control characters as \uNNNN.
  static std::string Shown(std::string_view word, size_t limit = kShownLength);
  // A file name as a message shows it: escaped the same way, cut much later.
  static std::string ShownPath(std::string_view path) { return Shown(path, kShownPathLength); }

  static constexpr size_t kShownLength = eng::kShownWordLength;
  static constexpr size_t kShownPathLength = eng::kShownPathLength;

 private:
  // Narrows [b, e) to the number's text: one leading "+" is allowed, "+-" is
  // not. False when nothing is left.
  static bool Digits(const char*& b, const char* e) {
    if (b != e && *b == '+') {
      ++b;
      if (b != e && *b == '-') return false;
    }
    return b != e;
  }
};

template <class T>
InputText::Read InputText::Whole(std::string_view word, T lo, T hi, T& out) {
  static_assert(std::is_integral_v<T>);
  const char* b = word.data();
  const char* e = b + word.size();
  if (!Digits(b, e)) return Read::Bad;
  if constexpr (std::is_unsigned_v<T>) {
    if (*b == '-') return Read::Bad;
  }
  T v{};
  auto [p, ec] = std::from_chars(b, e, v);
  if (p != e || (ec != std::errc() && ec != std::errc::result_out_of_range)) return Read::Bad;
  if (ec == std::errc::result_out_of_range) return *b == '-' ? Read::TooSmall : Read::TooLarge;
  if (v < lo) return Read::TooSmall;
  if (v > hi) return Read::TooLarge;
  out = v;
  return Read::Ok;
}
