#pragma once
// A board picture in a text file: `top Y`, then rows of seven one-letter
// cells for x = -3 to 3, downward from y = Y. `#` starts a comment. Every
// row lies from y = -100000 to 100000, and a board has at most 5000 rows
// (SimLimits).
//
//   .  empty            R Y B G  colour cube      S  stone
//   C  clear-stage cube H  hammer cube            0 1 2 3  skill cube of that kind
//   r y b g s c  the same kind, locked            @  the character's (empty) cell
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Grid.hpp"

class BoardFile {
 public:
  static constexpr int kColumns = grid::kColumns;
  static constexpr int kLeft = int(grid::kMinX);  // x of the first column

  // One cube of the picture.
  struct Cube {
    int x = 0;
    int y = 0;
    COLOR_TYPE kind = COLOR_TYPE::Red;
    int skill = -1;  // typeAir_OrSkill of a skill cube: -1 the hammer, 0 to 3 a skill
    bool locked = false;
  };

  int top = 0;                    // y of the first row
  std::vector<std::string> rows;  // one character per cell, kColumns per row

  // Reads a picture. On failure returns nothing and sets error to a message
  // naming the line ("board line 2: expected 7 cells, found 6").
  static std::optional<BoardFile> Parse(const std::string& text, std::string& error);
  // The picture as a file Parse reads back.
  std::string Write() const;
  // One line for a replay's header ("7:RRYB..@./SSS...."), and back.
  std::string Compact() const;
  static std::optional<BoardFile> ParseCompact(const std::string& text, std::string& error);

  // A picture of the given cubes and the character's cell, from `top` down to the lowest cube.
  static BoardFile FromCubes(const std::vector<Cube>& cubes, glm::ivec2 player, int top);

  glm::ivec2 player() const;  // the '@' cell
  std::vector<Cube> cubes() const;
  int bottom() const { return top - int(rows.size()) + 1; }  // y of the last row

  // The cube a cell letter stands for; false for '.', '@' and unknown letters.
  static bool CubeOf(char token, Cube& out);
  // The letter of a cube; '?' when no letter stands for it (a locked skill cube).
  static char TokenOf(const Cube& c);
  static bool IsToken(char c);

 private:
  // Checks the rows' letters and that there is exactly one '@';
  // lineOf gives each row's line number for the messages.
  bool Check(const std::vector<int>& lineOf, std::string& error) const;
};
