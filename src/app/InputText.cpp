#include "app/InputText.hpp"

#include "platform/storage/ShownText.hpp"

#include "platform/text/Decimal.hpp"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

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

std::string InputText::Shown(std::string_view word, size_t limit) { return eng::ShownText(word, limit); }
