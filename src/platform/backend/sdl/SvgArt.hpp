#pragma once
// Vector art: SVG files under the art folder rasterised by librsvg and cairo
// at the pixel size they are drawn at. A variant that names a palette
// recolours the file; any other variant is an element id drawn alone.
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/SpriteRef.hpp"

namespace eng::sdl {

// 8-bit RGBA, straight (not premultiplied) alpha, rows top first.
struct RgbaImage {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
};

class SvgArt {
 public:
  explicit SvgArt(std::string artDir);
  const std::string& dir() const { return dir_; }

  // Reads and parses every .svg under the art folder, records each file's
  // native size in eng::Art, and answers one message per bad file, naming it.
  std::vector<std::string> ValidateAll();
  // Rasterises a sprite at w x h pixels. False, with a message naming the file, when it cannot.
  bool Rasterise(const SpriteRef& s, int w, int h, RgbaImage& out, std::string* error);
  // Rasterises the sprite as a rectangle of `size` pixels whose axes run along
  // the unit vectors ex and ey (a rotation, perhaps mirrored), its top-left
  // corner at `origin`, into a picture of `picture` pixels.
  bool RasteriseMapped(const SpriteRef& s, glm::vec2 size, glm::vec2 ex, glm::vec2 ey, glm::vec2 origin,
                       glm::ivec2 picture, RgbaImage& out, std::string* error);
  // True when the sprite's file reads and parses (and, for an element
  // variant, holds that element); else false with a message naming the file.
  bool Check(const SpriteRef& s, std::string* error);
  // The file's own size (or the element's, for an element variant).
  std::optional<glm::vec2> NativeSize(const SpriteRef& s);
  int filesChecked() const { return checked_; }

 private:
  const std::string* Source(const std::string& file, std::string* error);
  std::string dir_;
  std::map<std::string, std::string> sources_;  // file -> SVG text
  std::map<std::string, std::string> failed_;   // file -> why
  int checked_ = 0;
};

// Writes an image as PNG (through cairo). False, with a message naming the file, on failure.
bool WritePng(const std::string& path, const RgbaImage& img, std::string* error);

}  // namespace eng::sdl
