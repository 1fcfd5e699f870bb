#pragma once
// What every SDL drawing surface shares: the art folder (SVG files and their
// palettes) and the font. Init checks all of it at start, so a missing or
// broken file is named before the first frame.
#include <memory>
#include <string>

#include "platform/backend/sdl/SdlFonts.hpp"
#include "platform/backend/sdl/SvgArt.hpp"
#include "platform/render/DrawList.hpp"

namespace eng::sdl {

// The folder that holds art/: $DIGDUEL_ASSETS_DIR when set; else "assets" next
// to the executable or in ../share/digduel beside it; else the source tree's
// assets (compiled in). Empty, with a message listing where it looked, if none.
std::string FindAssetsDir(const std::string& executablePath, std::string* error);

class SdlGraphics {
 public:
  SdlGraphics() = default;
  ~SdlGraphics();
  SdlGraphics(const SdlGraphics&) = delete;
  SdlGraphics& operator=(const SdlGraphics&) = delete;
  // Reads art/palettes.json (when present), checks every SVG, opens the font.
  // False with every problem, one per line, in error.
  bool Init(const std::string& assetsDir, std::string* error);
  // One message per art file that a frame draws but that cannot be read,
  // naming the file (each file once). Run on the first frame of a scene, it
  // names missing art at start rather than leaving holes in the picture.
  std::vector<std::string> CheckArt(const DrawList& frame);
  SvgArt& art() { return *art_; }
  SdlFonts& fonts() { return fonts_; }
  const std::string& assetsDir() const { return assets_; }

 private:
  std::string assets_;
  std::unique_ptr<SvgArt> art_;
  SdlFonts fonts_;
};

}  // namespace eng::sdl
