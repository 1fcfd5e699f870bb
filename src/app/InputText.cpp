#include "app/InputText.hpp"

#include <cstdio>

#include "platform/text/Decimal.hpp"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The length of the UTF-8 sequence at s[i] and its code point; 0 when the
// bytes there are no valid sequence (overlong, a surrogate, cut short).
size_t Utf8At(std::string_view s, size_t i, char32_t& cp) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char c = b(0);
  size_t n = 0;
  char32_t min = 0;
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    n = 2, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4, cp = c & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// Characters a terminal does not print as themselves: C1 controls, and the
// marks that turn the direction of text or break a line unseen.
bool Invisible(char32_t cp) {
  return (cp >= 0x80 && cp <= 0x9F) || cp == 0x200E || cp == 0x200F || (cp >= 0x2028 && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

}  // namespace

std::vector<std::string> InputText::Words(std::string_view line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
    if (i > start) out.emplace_back(line.substr(start, i - start));
  }
  return out;
}

std::vector<InputText::Line> InputText::Lines(std::string_view text, bool comments) {
  std::vector<Line> out;
  size_t start = 0;
  int number = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    ++number;
    if (comments) line = line.substr(0, line.find('#'));
    auto words = Words(line);
    if (!words.empty()) out.push_back({number, std::move(words)});
    start = end + 1;
  }
  return out;
}

InputText::Read InputText::Number(std::string_view word, double lo, double hi, double& out) {
  const char* b = word.data();
  const char* e = b + word.size();
  if (!Digits(b, e)) return Read::Bad;
  double v = 0;
  auto [p, ec] = eng::ReadDecimal(b, e, v);
  if (p != e || (ec != std::errc() && ec != std::errc::result_out_of_range)) return Read::Bad;
  if (ec == std::errc::result_out_of_range) {
    // Too far from zero either way; a number too close to it is no use either.
    const std::string_view rest(b, size_t(e - b));
    const size_t exp = rest.find_first_of("eE");
    if (exp != std::string_view::npos && exp + 1 < rest.size() && rest[exp + 1] == '-') return Read::Bad;
    return *b == '-' ? Read::TooSmall : Read::TooLarge;
  }
  if (!std::isfinite(v)) return Read::Bad;
  if (v < lo) return Read::TooSmall;
  if (v > hi) return Read::TooLarge;
  out = v;
  return Read::Ok;
}

std::string InputText::Shown(std::string_view word, size_t limit) {
  std::string out;
  size_t shown = 0;
  size_t i = 0;
  char buf[12];
  // An escape counts as the characters it shows, so a word of control bytes
  // is cut at the same shown length as one of letters and a message that
  // echoes two such words stays short.
  while (i < word.size()) {
    char32_t cp = 0;
    const size_t n = Utf8At(word, i, cp);
    std::string_view piece;
    size_t width = 1;
    if (n == 0 || (n == 1 && (cp < 0x20 || cp == 0x7F))) {
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(word[i])));
      piece = buf;
      width = piece.size();
    } else if (Invisible(cp)) {
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(cp));
      piece = buf;
      width = piece.size();
    } else {
      piece = word.substr(i, n);
    }
    if (shown + width > limit) {
      out += "…";
      break;
    }
    out.append(piece);
    i += n == 0 ? 1 : n;
    shown += width;
  }
  return out;
}
