// Where long lines break: Chinese between characters but never before a
// closing mark or after an opening one, English at spaces and hyphens,
// words and numbers whole.
#include "platform/ui/LineBreak.hpp"

#include <gtest/gtest.h>

using eng::BreakLines;

namespace {

// A font of the test's own: an ASCII character is 1 unit wide, any other 2,
// so a line of width 10 holds five Chinese characters or ten letters.
float Width(const std::string& s) {
  float w = 0.f;
  for (unsigned char c : s) {
    if (c < 0x80) w += 1.f;
    else if ((c & 0xC0) != 0x80) w += 2.f;  // the first byte of a wider character
  }
  return w;
}

struct Case {
  const char* what;
  const char* text;
  float width;
  std::vector<std::string> lines;
};

}  // namespace

TEST(LineBreak, FollowsTheRulesOfChineseAndKeepsWordsWhole) {
  const Case cases[] = {
      {"Chinese breaks between any two characters", "一二三四五六七", 10, {"一二三四五", "六七"}},
      {"an exclamation mark never stands alone", "你好，世界！", 10, {"你好，世", "界！"}},
      {"no line starts with a comma", "一二三四五，六七", 10, {"一二三四", "五，六七"}},
      {"nor with a full stop", "一二三四五。", 10, {"一二三四", "五。"}},
      {"nor with closing marks in a row", "一二三四」。五", 8, {"一二三", "四」。五"}},
      {"nor with an ellipsis", "一二三四……", 8, {"一二三", "四……"}},
      {"nor with a closing quote", "他说：“好的。”", 12, {"他说：“好", "的。”"}},
      {"a word in brackets goes down whole", "一二三四（五）", 10, {"一二三四", "（五）"}},
      {"nor with ASCII closing marks", "一二三四!?", 8, {"一二三", "四!?"}},
      {"no line ends with an opening corner bracket", "一二三四「五六」", 10, {"一二三四", "「五六」"}},
      {"nor with an opening book title mark", "一二三《四五》", 8, {"一二三", "《四五》"}},
      {"nor with an ASCII bracket", "一二三(四)", 7, {"一二三", "(四)"}},
      {"an opening mark after a closing one goes down with its text", "一二，「三四」", 8, {"一二，", "「三四」"}},
      {"the dash stays whole", "一二三——四", 8, {"一二三", "——四"}},
      {"English breaks at spaces, which go", "Dig down and win", 10, {"Dig down", "and win"}},
      {"and after a hyphen inside a word", "well-known words", 7, {"well-", "known", "words"}},
      {"a minus sign stays with its number", "一二 -5", 5, {"一二", "-5"}},
      {"a number is not split", "得分12345分", 8, {"得分", "12345分"}},
      {"nor a decimal or a percentage", "一二3.14%", 6, {"一二", "3.14%"}},
      {"a word inside Chinese stays whole", "按Space开始", 5, {"按", "Space", "开始"}},
      {"a word too long for a line is cut where it overflows", "Supercalifragilistic", 6,
       {"Superc", "alifra", "gilist", "ic"}},
      {"a line that fits is left as it is", "你好，世界！", 12, {"你好，世界！"}},
      {"a new line always breaks", "一二\n三四五六七八", 8, {"一二", "三四五六", "七八"}},
      {"without a width only new lines break", "一二三四五六七八九十，", 0, {"一二三四五六七八九十，"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BreakLines(c.text, c.width, Width), c.lines);
  }
}

// A long line of the game's kind at every width that holds its widest piece
// (a character and the two marks after it): no line starts with a closing
// mark or ends with an opening one.
TEST(LineBreak, NoWidthLeavesAMarkOnTheWrongSideOfABreak) {
  const std::string text = "小猫说：“往下挖，把同色的方块连成一片！”（石块要敲三下。）别灰心……再来一次吧。";
  const std::vector<std::string> closing = {"，", "。", "！", "？", "：", "”", "）", "…"};
  const std::vector<std::string> opening = {"“", "（"};
  for (float width = 6.f; width <= 40.f; width += 1.f) {
    SCOPED_TRACE(width);
    std::string joined;
    for (const std::string& line : BreakLines(text, width, Width)) {
      ASSERT_FALSE(line.empty());
      EXPECT_LE(Width(line), width) << line;
      for (const std::string& m : closing) EXPECT_NE(line.rfind(m, 0), 0u) << line;
      for (const std::string& m : opening)
        EXPECT_FALSE(line.size() >= m.size() && line.compare(line.size() - m.size(), m.size(), m) == 0) << line;
      joined += line;
    }
    EXPECT_EQ(joined, text) << "nothing lost or added";
  }
}
