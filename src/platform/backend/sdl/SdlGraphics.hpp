#pragma once
// What every SDL drawing surface shares: the art folder (SVG files and their
// palettes) and the font. Init reads the palettes and opens the font; the art
// a scene's first frame draws is checked before that frame (CheckArt), and
// the rest of the folder after it, off the drawing thread (FirstFrameDone),
// so that a start does not wait for art it does not show.
#include <memory>
#include <string>

#include "platform/backend/sdl/SdlFonts.hpp"
#include "platform/backend/sdl/SvgArt.hpp"
#include "platform/render/Art.hpp"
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
  // Reads art/palettes.json (when present) and opens the font. False with
  // every problem, one per line, in error.
  bool Init(const std::string& assetsDir, std::string* error);
  // Starts rasterising the art of the first frame, off the drawing thread,
  // at the sizes that frame's list asks for (from CheckArt's list, while the
  // window opens).
  void PrepareFirstFrame(const DrawList& frame);
  // The first frame is drawn: what was rasterised for it and not used goes,
  // and every SVG of the art folder is checked from now on, on a thread of
  // its own.
  void FirstFrameDone();
  // True once that check is over (waiting for it when `wait`), adding one
  // message per bad file, naming it, that no frame has named already.
  bool AllArtChecked(bool wait, std::vector<std::string>& problems);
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
  bool readsSizes_ = false;
  Art::SizeReader previousReader_;
};

}  // namespace eng::sdl
