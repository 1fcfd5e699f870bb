#include "platform/ui/LineBreak.hpp"

namespace eng {

namespace {

struct Char {
  size_t at, len;  // bytes
  char32_t cp;
};

// The code points of a UTF-8 string with their bytes; a stray byte stands alone.
std::vector<Char> Decode(const std::string& s) {
  std::vector<Char> out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) n = 1;
    char32_t cp = n == 1 ? c : char32_t(c & (0x7F >> n));
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | char32_t(static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back({i, n, cp});
    i += n;
  }
  return out;
}

// Marks that close what comes before them: never the first of a line.
bool Closing(char32_t c) {
  switch (c) {
    case ',': case '.': case '!': case '?': case ';': case ':': case '%': case ')': case ']': case '}':
    case 0x00B7:                                          // ·
    case 0x2019: case 0x201D:                             // ’ ”
    case 0x2025: case 0x2026: case 0x2030:                // ‥ … ‰
    case 0x3001: case 0x3002:                             // 、 。
    case 0x3009: case 0x300B: case 0x300D: case 0x300F:   // 〉 》 」 』
    case 0x3011: case 0x3015: case 0x3017: case 0x3019:   // 】 〕 〗 〙
    case 0x301B: case 0x301E: case 0x301F:                // 〛 〞 〟
    case 0x30FB:                                          // ・
    case 0xFE50: case 0xFE51: case 0xFE52: case 0xFE54: case 0xFE55: case 0xFE56: case 0xFE57:  // small forms
    case 0xFF01: case 0xFF05: case 0xFF09: case 0xFF0C:   // ！ ％ ） ，
    case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F:   // ． ： ； ？
    case 0xFF3D: case 0xFF5D: case 0xFF60: case 0xFF61:   // ］ ｝ ｠ ｡
    case 0xFF63: case 0xFF64: case 0xFF65:                // ｣ ､ ･
      return true;
    default:
      return false;
  }
}

// Marks that open what follows them: never the last of a line.
bool Opening(char32_t c) {
  switch (c) {
    case '(': case '[': case '{':
    case 0x2018: case 0x201C:                             // ‘ “
    case 0x3008: case 0x300A: case 0x300C: case 0x300E:   // 〈 《 「 『
    case 0x3010: case 0x3014: case 0x3016: case 0x3018:   // 【 〔 〖 〘
    case 0x301A: case 0x301D:                             // 〚 〝
    case 0xFE59: case 0xFE5B: case 0xFE5D:                // small forms
    case 0xFF08: case 0xFF3B: case 0xFF5B: case 0xFF5F: case 0xFF62:  // （ ［ ｛ ｟ ｢
      return true;
    default:
      return false;
  }
}

enum class Kind { Space, Close, Open, Hyphen, Word, Wide };

Kind KindOf(char32_t c) {
  if (c == ' ' || c == '\t') return Kind::Space;
  if (Closing(c)) return Kind::Close;
  if (Opening(c)) return Kind::Open;
  if (c == '-') return Kind::Hyphen;
  // Latin, Greek, Cyrillic and the like, digits and ASCII signs: parts of words.
  if (c < 0x2E80) return Kind::Word;
  return Kind::Wide;  // Chinese, kana, full-width forms, symbols
}

bool AsciiChar(char32_t c) { return c < 0x80; }

// Whether a line may break between c[i - 1] and c[i].
bool BreakBefore(const std::vector<Char>& c, size_t i) {
  const Kind before = KindOf(c[i - 1].cp), here = KindOf(c[i].cp);
  if (here == Kind::Space || here == Kind::Close) return false;
  if (before == Kind::Open) return false;
  if (before == Kind::Space) return true;
  if (c[i - 1].cp == 0x2014 && c[i].cp == 0x2014) return false;  // the dash "——" is one mark
  // After the hyphen of a word ("well-known"), not after a sign ("-5").
  if (before == Kind::Hyphen) return here == Kind::Word && i >= 2 && KindOf(c[i - 2].cp) == Kind::Word;
  if (before == Kind::Word && (here == Kind::Word || here == Kind::Hyphen)) return false;
  if (before == Kind::Word && here == Kind::Open && AsciiChar(c[i].cp)) return false;  // "f(x)"
  // "3.14", "1,000", "e.g": an ASCII mark inside a word.
  if (before == Kind::Close && AsciiChar(c[i - 1].cp) && here == Kind::Word) return false;
  return true;
}

std::string TrimEnd(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

void BreakParagraph(const std::string& para, float maxWidth, const TextWidth& width, std::vector<std::string>& out) {
  if (width(para) <= maxWidth) {
    out.push_back(para);
    return;
  }
  const std::vector<Char> chars = Decode(para);
  // The pieces between the places where a line may break.
  std::vector<std::string> pieces;
  size_t from = 0;
  for (size_t i = 1; i <= chars.size(); ++i)
    if (i == chars.size() || BreakBefore(chars, i)) {
      const size_t end = i == chars.size() ? para.size() : chars[i].at;
      pieces.push_back(para.substr(chars[from].at, end - chars[from].at));
      from = i;
    }

  std::string line;
  auto fits = [&](const std::string& s) { return width(TrimEnd(s)) <= maxWidth; };
  for (const std::string& piece : pieces) {
    if (!line.empty() && fits(line + piece)) {
      line += piece;
      continue;
    }
    if (!line.empty()) out.push_back(TrimEnd(line));
    line.clear();
    if (fits(piece)) {
      line = piece;
      continue;
    }
    // Too wide for a line of its own: cut where it overflows, a character at least on each line.
    for (const Char& ch : Decode(piece)) {
      const std::string c = piece.substr(ch.at, ch.len);
      if (!line.empty() && !fits(line + c)) {
        out.push_back(TrimEnd(line));
        line.clear();
        if (KindOf(ch.cp) == Kind::Space) continue;
      }
      line += c;
    }
  }
  out.push_back(TrimEnd(line));
}

}  // namespace

std::vector<std::string> BreakLines(const std::string& text, float maxWidth, const TextWidth& width) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    if (maxWidth <= 0.f)
      out.push_back(para);
    else
      BreakParagraph(para, maxWidth, width, out);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

}  // namespace eng
