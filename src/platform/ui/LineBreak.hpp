#pragma once
// Breaks a text into lines that fit a width, by the usual rules for Chinese
// mixed with Latin text:
//   - a line may break between any two Chinese characters;
//   - no line starts with a closing mark (，。！？；：、）」』”’》〉】〕…· and
//     their kind, ASCII ,.!?;:%)]} and the full-width forms), so the mark
//     takes the character before it along to the next line;
//   - no line ends with an opening mark (（「『“‘《〈【〔 and ASCII ([{ ), which
//     goes down with the character after it;
//   - Latin words and numbers stay whole: English breaks at spaces (dropped
//     at the break) and after a hyphen inside a word.
// A piece that does not fit a line on its own (a very long word) is cut
// where it overflows. "\n" always breaks.
#include <functional>
#include <string>
#include <vector>

namespace eng {

// The width of a run of text, in the same units as the line width.
using TextWidth = std::function<float(const std::string&)>;

// The lines of a UTF-8 text; maxWidth 0 or less breaks only at "\n".
std::vector<std::string> BreakLines(const std::string& text, float maxWidth, const TextWidth& width);

}  // namespace eng
