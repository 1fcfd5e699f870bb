#pragma once
// The game's one CJK font, found through fontconfig and opened with SDL2_ttf
// at each pixel size asked for.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

namespace eng::sdl {

class SdlFonts {
 public:
  SdlFonts() = default;
  ~SdlFonts();
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  // Finds the font (WenQuanYi Micro Hei, or another face that has the
  // game's Chinese glyphs). False, with a message naming the Debian package
  // to install, when there is none.
  bool Open(std::string* error);
  // Opens a given font file instead (tests, or a font named on purpose).
  bool OpenFile(const std::string& path, std::string* error);
  const std::string& path() const { return path_; }
  bool isOpen() const { return !path_.empty(); }

  // The font at a pixel size (clamped to 4..512); null if it cannot be opened.
  TTF_Font* At(int pixelSize, bool bold = false);

  // Breaks UTF-8 text into lines: at "\n", and, when maxWidth > 0, before a
  // character that would pass maxWidth (at the last space when the line has
  // one, else between any two characters, as Chinese text breaks).
  std::vector<std::string> Layout(const std::string& text, int pixelSize, bool bold, float maxWidth);
  int LineWidth(const std::string& line, int pixelSize, bool bold);

  static constexpr const char* kPackage = "fonts-wqy-microhei";

 private:
  std::string path_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace eng::sdl
