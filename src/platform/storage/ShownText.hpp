#pragma once
// Text that came from outside (a command line, a file in the data folder) as
// a message may echo it: cut to a length and with every byte that a terminal
// would act on or hide shown as an escape instead.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// At most `limit` shown characters (an escape counts as all of its own), then
// "…"; NUL and other control bytes and bytes that are no UTF-8 as \xNN, the
// invisible control characters (C1 controls, direction marks, line and
// paragraph separators, the byte-order mark) as \uNNNN.
std::string ShownText(std::string_view text, size_t limit);

// How much of a word (an option, a key, a value) and of a file name the
// messages show.
inline constexpr size_t kShownWordLength = 40;
inline constexpr size_t kShownPathLength = 240;

}  // namespace eng
