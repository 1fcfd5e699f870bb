/*
 * Splits the text at newlines and turns the alignment into fractions for placing it.
 */
#include "platform/ui/Text.hpp"

namespace eng {

std::vector<std::string> Text::Lines() const {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) {
      // The rest is added even when empty: empty text gives one empty line, and "a\n" gives two.
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
}

// Alignments count in rows of three from the top: value 5 is column 2, row 1, giving 1.0 across
// and 0.5 up.
float Text::horizontalAlign() const { return 0.5f * float(int(alignment) % 3); }
float Text::verticalAlign() const { return 1.f - 0.5f * float(int(alignment) / 3); }

}  // namespace eng
