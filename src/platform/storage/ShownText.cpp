#include "platform/storage/ShownText.hpp"

#include <cstdio>

namespace eng {

namespace {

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

std::string ShownText(std::string_view word, size_t limit) {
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

}  // namespace eng
