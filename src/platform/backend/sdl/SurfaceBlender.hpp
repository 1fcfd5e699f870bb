#pragma once
// Draws straight into the memory of a 32-bit SDL surface, for SDL's software
// renderer: copies of kept pictures (at their size, or scaled), pictures
// mapped onto turned quads, and translucent rectangles. The software
// renderer blends a texture whose opacity or colour is modulated several
// times slower than this, and maps textures onto triangles slower still.
//
// Pictures are kept in the surface's own byte order with premultiplied
// alpha, so a copy is one multiply and add per channel (four pixels at a
// time where the processor has SSE2), an opaque run is a plain copy, and a
// clear run is skipped. The result is SDL's "blend" mode: colour
// src + dst * (1 - src alpha), alpha likewise.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace eng::sdl {

struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;      // premultiplied, the surface's byte order, rows top first
  SDL_Rect opaque{0, 0, 0, 0};   // the box of fully opaque pixels, when there is one
  bool empty() const { return px.empty(); }
};

class SurfaceBlender {
 public:
  // Usable only for a 32-bit surface whose alpha (or unused) byte is the
  // highest, that needs no locking: the layouts of SDL's software targets.
  explicit SurfaceBlender(SDL_Surface* s = nullptr);
  bool usable() const { return s_ != nullptr; }
  SDL_Surface* surface() const { return s_; }
  // True when pictures made for the one suit the other.
  bool SameLayout(const SurfaceBlender& o) const {
    return usable() == o.usable() && shift_[0] == o.shift_[0] && shift_[1] == o.shift_[1] && shift_[2] == o.shift_[2];
  }

  // A picture from straight-alpha RGBA bytes (R, G, B, A in memory), its
  // colour multiplied by `tint` (rgb).
  Picture Make(const uint8_t* rgba, int w, int h, int pitch, SDL_Color tint = {255, 255, 255, 255}) const;

  // Copies the part `src` of the picture onto `dst` (scaled, nearest pixel,
  // when the sizes differ), mirrored when asked, inside `clip`. `mod`
  // multiplies colour (rgb) and opacity (a).
  void Copy(const Picture& p, SDL_Rect src, SDL_Rect dst, const SDL_Rect& clip, SDL_Color mod, bool flipX = false,
            bool flipY = false);
  // The picture mapped onto the parallelogram whose uv corners (0,0), (1,0)
  // and (0,1) are at o, o + ex and o + ey (window pixels), nearest pixel, as
  // the renderer maps a texture onto two triangles.
  void Quad(const Picture& p, glm::vec2 o, glm::vec2 ex, glm::vec2 ey, const SDL_Rect& clip, SDL_Color mod);
  // A rectangle of one colour blended in (c.a is its opacity).
  void Fill(const SDL_Rect& r, const SDL_Rect& clip, SDL_Color c);

 private:
  SDL_Surface* s_ = nullptr;
  int shift_[3] = {0, 8, 16};  // bit of red, green, blue within a pixel
  std::vector<uint32_t> line_;  // one row of source pixels, gathered
};

}  // namespace eng::sdl
