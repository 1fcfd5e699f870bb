/*
 * Turns a board between text and cubes. Each row is a string with one character per cell, and the
 * first row lies at y = top, with later rows going down. Two text forms lead to the same rows: one
 * line per row with spaced cells, and a one-line form with rows split by '/'. Both parsers check
 * the row width themselves and then hand over to Check, which needs a line number for each row so
 * that its messages can point at the input. CubeOf and TokenOf translate single cells for the
 * conversions to and from cubes.
 */
#include "app/sim/BoardFile.hpp"

#include <algorithm>

#include "app/InputText.hpp"
#include "app/sim/SimLimits.hpp"

namespace {

std::string BoardLine(int n) { return "board line " + std::to_string(n) + ": "; }

// Reads `top`: false with a message (no line prefix) when it is no whole
// number (bad is that message) or lies outside the rows a board may have.
bool ReadTop(const std::string& word, int& top, const std::string& bad, std::string& error) {
  // Whole writes to top only when it returns Ok, so a refused word leaves the caller's value as it
  // was.
  const auto read = InputText::Whole(word, -SimLimits::kRowY, SimLimits::kRowY, top);
  if (read == InputText::Read::Ok) return true;
  error = read == InputText::Read::Bad ? bad
                                       : "'top' must be from " + std::to_string(-SimLimits::kRowY) + " to " +
                                             std::to_string(SimLimits::kRowY) + ", found '" +
                                             InputText::Shown(word) + "'";
  return false;
}

}  // namespace

bool BoardFile::IsToken(char c) {
  Cube dummy;
  return c == '.' || c == '@' || CubeOf(c, dummy);
}

// False for '.' and '@' as well as for unknown characters: neither stands for a cube. The output
// is reset first, so it holds a default cube even then.
bool BoardFile::CubeOf(char token, Cube& out) {
  out = Cube{};
  switch (token) {
    case 'R': out.kind = COLOR_TYPE::Red; return true;
    case 'Y': out.kind = COLOR_TYPE::Yellow; return true;
    case 'B': out.kind = COLOR_TYPE::Blue; return true;
    case 'G': out.kind = COLOR_TYPE::Green; return true;
    case 'S': out.kind = COLOR_TYPE::Stone; return true;
    case 'C': out.kind = COLOR_TYPE::clearCube; return true;
    case 'H': out.kind = COLOR_TYPE::Air; out.skill = -1; return true;
    case '0': case '1': case '2': case '3':
      out.kind = COLOR_TYPE::Air;
      out.skill = token - '0';
      return true;
    case 'r': case 'y': case 'b': case 'g': case 's': case 'c':
      // A small letter is the locked form of its capital: 'r' - 'a' + 'A' gives 'R'. The lock is
      // set after the call because the call resets the cube.
      CubeOf(char(token - 'a' + 'A'), out);
      out.locked = true;
      return true;
    default: return false;
  }
}

// The reverse of CubeOf. '?' stands for a cube that has no letter, such as a locked Air or a skill
// outside -1 to 3; IsToken refuses it, so a text holding one does not parse again.
char BoardFile::TokenOf(const Cube& c) {
  char t = '?';
  switch (c.kind) {
    case COLOR_TYPE::Red: t = 'R'; break;
    case COLOR_TYPE::Yellow: t = 'Y'; break;
    case COLOR_TYPE::Blue: t = 'B'; break;
    case COLOR_TYPE::Green: t = 'G'; break;
    case COLOR_TYPE::Stone: t = 'S'; break;
    case COLOR_TYPE::clearCube: t = 'C'; break;
    case COLOR_TYPE::Air:
      if (c.locked) return '?';
      if (c.skill == -1) return 'H';
      if (c.skill >= 0 && c.skill <= 3) return char('0' + c.skill);
      return '?';
    default: return '?';
  }
  return c.locked ? char(t - 'A' + 'a') : t;
}

// Expects lineOf to have one entry per row and top to have passed ReadTop. Row widths are not
// looked at here.
bool BoardFile::Check(const std::vector<int>& lineOf, std::string& error) const {
  if (rows.size() > size_t(SimLimits::kBoardRows)) {
    // Rows count from 0, so the entry at the limit is the first row too many.
    error = BoardLine(lineOf[size_t(SimLimits::kBoardRows)]) + "a board has at most " +
            std::to_string(SimLimits::kBoardRows) + " rows";
    return false;
  }
  // top is within range, so this row index is small and positive.
  if (const long long lowest = (long long)top + SimLimits::kRowY + 1; (long long)rows.size() > lowest) {
    error = BoardLine(lineOf[size_t(lowest)]) + "this row would lie below y = " + std::to_string(-SimLimits::kRowY) +
            ", the lowest a board may reach";
    return false;
  }
  // 0 means no '@' so far, which works because line numbers start at 1.
  int atLine = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string& row = rows[r];
    for (char c : row) {
      // The compact form relies on this test, since its parser checks only how long each row is.
      if (!IsToken(c)) {
        error = BoardLine(lineOf[r]) + "unknown cell '" + InputText::Shown(std::string(1, c)) + "'";
        return false;
      }
      if (c == '@') {
        if (atLine) {
          error = BoardLine(lineOf[r]) + "a second '@' (the first is on line " + std::to_string(atLine) + ")";
          return false;
        }
        atLine = lineOf[r];
      }
    }
  }
  if (!atLine) {
    error = "board: no '@' cell for the character";
    return false;
  }
  return true;
}

std::optional<BoardFile> BoardFile::Parse(const std::string& text, std::string& error) {
  BoardFile b;
  std::vector<int> lineOf;
  bool haveTop = false;
  // Blank and comment-only lines are left out but still counted, so n can run ahead of the row
  // index; lineOf keeps the link between the two.
  for (const auto& [n, words] : InputText::Lines(text, true)) {
    if (!haveTop) {
      if (words[0] != "top") {
        error = BoardLine(n) + "expected 'top Y' before the rows, found '" + InputText::Shown(words[0]) + "'";
        return std::nullopt;
      }
      if (words.size() != 2) {
        error = BoardLine(n) + "'top' needs one whole number, the y of the first row";
        return std::nullopt;
      }
      if (!ReadTop(words[1], b.top, "'top' needs one whole number, the y of the first row", error)) {
        error = BoardLine(n) + error;
        return std::nullopt;
      }
      haveTop = true;
      continue;
    }
    if (words.size() != size_t(kColumns)) {
      error = BoardLine(n) + "expected " + std::to_string(kColumns) + " cells, found " + std::to_string(words.size());
      return std::nullopt;
    }
    std::string row;
    for (const auto& w : words) {
      if (w.size() != 1 || !IsToken(w[0])) {
        error = BoardLine(n) + "unknown cell '" + InputText::Shown(w) + "'";
        return std::nullopt;
      }
      row += w[0];
    }
    b.rows.push_back(row);
    lineOf.push_back(n);
  }
  // Reached when the text is empty or holds only comments. A 'top' line without rows gets past
  // this and fails in Check for want of an '@'.
  if (!haveTop) {
    error = "board: no 'top Y' line";
    return std::nullopt;
  }
  if (!b.Check(lineOf, error)) return std::nullopt;
  return b;
}

std::string BoardFile::Write() const {
  std::string out = "top " + std::to_string(top) + "\n";
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i) out += ' ';
      out += row[i];
    }
    out += '\n';
  }
  return out;
}

std::string BoardFile::Compact() const {
  std::string out = std::to_string(top) + ":";
  for (size_t r = 0; r < rows.size(); ++r) {
    if (r) out += '/';
    out += rows[r];
  }
  return out;
}

std::optional<BoardFile> BoardFile::ParseCompact(const std::string& text, std::string& error) {
  BoardFile b;
  auto colon = text.find(':');
  if (colon == std::string::npos) {
    error = "board: expected 'TOP:ROW/ROW/...'";
    return std::nullopt;
  }
  if (!ReadTop(text.substr(0, colon), b.top, "expected 'TOP:ROW/ROW/...'", error)) {
    error = "board: " + error;
    return std::nullopt;
  }
  std::vector<int> lineOf;
  std::string rest = text.substr(colon + 1);
  size_t start = 0;
  int r = 0;
  // The <= lets an empty last piece count as a row: "3:" or a trailing '/' is then reported as a
  // row with 0 cells instead of being passed over.
  while (start <= rest.size()) {
    size_t slash = rest.find('/', start);
    std::string row = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    ++r;
    if (row.size() != size_t(kColumns)) {
      error = "board row " + std::to_string(r) + ": expected " + std::to_string(kColumns) + " cells, found " +
              std::to_string(row.size());
      return std::nullopt;
    }
    b.rows.push_back(row);
    lineOf.push_back(r);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (!b.Check(lineOf, error)) return std::nullopt;
  return b;
}

BoardFile BoardFile::FromCubes(const std::vector<Cube>& cubes, glm::ivec2 player, int top) {
  BoardFile b;
  b.top = top;
  int bottom = player.y;
  for (const auto& c : cubes) bottom = std::min(bottom, c.y);
  // Keeps bottom from lying above top, so there is at least one row. With top 0 and the lowest
  // cube at y = -4, the board gets 5 rows.
  bottom = std::min(bottom, top);
  b.rows.assign(size_t(top - bottom + 1), std::string(size_t(kColumns), '.'));
  auto put = [&](int x, int y, char t) {
    int r = top - y, col = x - kLeft;
    // Whatever lies above top or outside the columns is dropped without a message.
    if (r >= 0 && r < int(b.rows.size()) && col >= 0 && col < kColumns) b.rows[size_t(r)][size_t(col)] = t;
  };
  for (const auto& c : cubes) put(c.x, c.y, TokenOf(c));
  // Placed last, so the character's cell wins over a cube at the same position.
  put(player.x, player.y, '@');
  return b;
}

glm::ivec2 BoardFile::player() const {
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] == '@') return {int(c) + kLeft, top - int(r)};
  // A parsed board does not get here, as Check insists on one '@'; a board built in another way
  // may.
  return {0, top};
}

std::vector<BoardFile::Cube> BoardFile::cubes() const {
  std::vector<Cube> out;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      Cube cube;
      // Skips empty cells and the character. The cubes come out row by row from the top, left to
      // right.
      if (!CubeOf(rows[r][c], cube)) continue;
      cube.x = int(c) + kLeft;
      cube.y = top - int(r);
      out.push_back(cube);
    }
  return out;
}
