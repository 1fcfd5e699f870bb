#pragma once
// A text label on a canvas: the string (UTF-8; "\n" breaks lines), size in
// canvas units, colour, alignment inside its rectangle, line spacing (a
// multiple of the font's line height). Labels let taps through by default.
#include <string>
#include <vector>

#include "platform/ui/Graphic.hpp"

namespace eng {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float lineSpacing = 1.f;
  bool bold = false;
  bool wrap = true;  // break long lines at the rectangle's width

  const std::string& GetText() const { return text; }
  void SetText(const std::string& s) { text = s; }
  // The lines the string breaks into at "\n" (before wrapping).
  std::vector<std::string> Lines() const;
  // 0 left / bottom, 0.5 centre, 1 right / top.
  float horizontalAlign() const;
  float verticalAlign() const;
};

}  // namespace eng
