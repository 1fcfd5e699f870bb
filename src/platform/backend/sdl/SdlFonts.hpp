#pragma once
// The game's one CJK font, found through fontconfig and opened with SDL2_ttf
// at each pixel size asked for.
#include <SDL_ttf.h>

#include <cstdint>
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
  // The pointer holds until the next Trim.
  TTF_Font* At(int pixelSize, bool bold = false);

  // Breaks UTF-8 text into lines: at "\n", and, when maxWidth > 0, where a
  // line would pass maxWidth, by the rules of eng::BreakLines (no closing
  // mark first on a line, no opening mark last, words and numbers whole).
  std::vector<std::string> Layout(const std::string& text, int pixelSize, bool bold, float maxWidth);
  int LineWidth(const std::string& line, int pixelSize, bool bold);
  // Closes the sizes asked for least recently until `keep` remain (between frames).
  void Trim(size_t keep);
  size_t openSizes() const { return fonts_.size(); }

  static constexpr const char* kPackage = "fonts-wqy-microhei";

 private:
  std::string path_;
  struct OpenFace {
    TTF_Font* font = nullptr;
    uint64_t used = 0;  // when last asked for
  };
  std::map<std::pair<int, bool>, OpenFace> fonts_;
  uint64_t tick_ = 0;
};

}  // namespace eng::sdl
