// The readers' shared text helper: lines and words, numbers within their
// ranges, and words made safe to echo in a message.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/InputText.hpp"

namespace {

TEST(InputTextTest, LinesDropCommentsAndKeepTheirNumbers) {
  auto lines = InputText::Lines("# note\r\n\ntop 3 # y\r\n \t \n. @\n#\nlast", true);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[0].words, (std::vector<std::string>{"top", "3"}));
  EXPECT_EQ(lines[1].number, 5);
  EXPECT_EQ(lines[2].number, 7);
  EXPECT_EQ(lines[2].words, std::vector<std::string>{"last"});
  // Without comments a '#' is a word like any other.
  auto raw = InputText::Lines("a # b\n", false);
  ASSERT_EQ(raw.size(), 1u);
  EXPECT_EQ(raw[0].words, (std::vector<std::string>{"a", "#", "b"}));
}

TEST(InputTextTest, NumbersAreWholeWordsWithinTheirRange) {
  using R = InputText::Read;
  struct Case {
    const char* word;
    R whole;     // as a whole number from -10 to 10
    R number;    // as a number from -10 to 10
  };
  const Case cases[] = {
      {"7", R::Ok, R::Ok},
      {"+7", R::Ok, R::Ok},
      {"-10", R::Ok, R::Ok},
      {"11", R::TooLarge, R::TooLarge},
      {"-11", R::TooSmall, R::TooSmall},
      {"99999999999999999999999", R::TooLarge, R::TooLarge},
      {"-99999999999999999999999", R::TooSmall, R::TooSmall},
      {"1.5", R::Bad, R::Ok},
      {"1e308", R::Bad, R::TooLarge},
      {"1e999", R::Bad, R::TooLarge},
      {"-1e999", R::Bad, R::TooSmall},
      {"1e-999", R::Bad, R::Bad},
      {"nan", R::Bad, R::Bad},
      {"inf", R::Bad, R::Bad},
      {"0x10", R::Bad, R::Bad},
      {"", R::Bad, R::Bad},
      {"+", R::Bad, R::Bad},
      {"+-3", R::Bad, R::Bad},
      {"3 ", R::Bad, R::Bad},
      {"3x", R::Bad, R::Bad},
  };
  for (const auto& c : cases) {
    int i = 99;
    double d = 99;
    EXPECT_EQ(InputText::Whole(c.word, -10, 10, i), c.whole) << c.word;
    EXPECT_EQ(InputText::Number(c.word, -10, 10, d), c.number) << c.word;
    if (c.whole != R::Ok) {
      EXPECT_EQ(i, 99) << "left alone on failure: " << c.word;
    }
  }
  uint64_t u = 0;
  EXPECT_EQ(InputText::Whole<uint64_t>("18446744073709551615", 0, UINT64_MAX, u), R::Ok);
  EXPECT_EQ(u, UINT64_MAX);
  EXPECT_EQ(InputText::Whole<uint64_t>("18446744073709551616", 0, UINT64_MAX, u), R::TooLarge);
  EXPECT_EQ(InputText::Whole<uint64_t>("-1", 0, UINT64_MAX, u), R::Bad);
}

TEST(InputTextTest, ShownWordsAreCutAndEscaped) {
  const std::string forty(40, 'a');
  struct Case {
    std::string word, shown;
  };
  const Case cases[] = {
      {"jump", "jump"},
      {forty, forty},
      {forty + "b", forty + "…"},
      {std::string(1000000, 'x'), std::string(40, 'x') + "…"},
      {std::string("ta\0p", 4), "ta\\x00p"},
      {"\x1b[31mred", "\\x1B[31mred"},
      {"tab\there\x7f", "tab\\x09here\\x7F"},
      {"\xff\xfe", "\\xFF\\xFE"},
      {"\xc3\x28", "\\xC3("},                 // a lead byte without its follower
      {"\xc0\xaf", "\\xC0\\xAF"},             // an overlong '/'
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},    // a surrogate
      {"\xe4\xb8\xad", "\xe4\xb8\xad"},       // 中 is shown as itself
      {"a\xe2\x80\xae" "b", "a\\u202Eb"},     // the mark that turns text right to left
      {"\xc2\x85", "\\u0085"},                // a C1 control
      // An escape is four of the forty shown characters.
      {std::string(45, '\xff'), [] {
         std::string s;
         for (int i = 0; i < 10; ++i) s += "\\xFF";
         return s + "…";
       }()},
      {std::string(38, 'a') + "\x01", std::string(38, 'a') + "…"},
  };
  for (const auto& c : cases) EXPECT_EQ(InputText::Shown(c.word), c.shown) << c.shown;
  // Forty characters, not bytes: Chinese text is cut after 40 of its characters.
  std::string chinese;
  for (int i = 0; i < 41; ++i) chinese += "\xe4\xb8\xad";
  EXPECT_EQ(InputText::Shown(chinese), chinese.substr(0, 120) + "…");
}

}  // namespace
