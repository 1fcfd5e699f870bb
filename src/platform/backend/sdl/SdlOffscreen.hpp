#pragma once
// Drawing without a display: SDL's software renderer on a memory surface.
// Used by `digduel --screenshot`, by tests and by the benchmark.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backend/sdl/SdlGraphics.hpp"
#include "platform/backend/sdl/SdlPainter.hpp"
#include "platform/render/DrawList.hpp"

namespace eng {
class World;
class Camera;
}  // namespace eng

namespace eng::sdl {

class SdlOffscreen {
 public:
  explicit SdlOffscreen(SdlGraphics& g);
  ~SdlOffscreen();
  SdlOffscreen(const SdlOffscreen&) = delete;
  SdlOffscreen& operator=(const SdlOffscreen&) = delete;

  bool Open(int width, int height, std::string* error);
  int width() const { return w_; }
  int height() const { return h_; }

  // Draws the world's current frame as the window would (and sets
  // eng::Screen to this size first, so the canvas lays out for it).
  void DrawWorld(World& w);
  // Draws one camera only.
  void DrawCamera(World& w, const Camera& c);
  // The last drawing.
  bool Read(RgbaImage& out);
  // Draws a list as given (the benchmark's baseline draws its own).
  void DrawPrepared(const DrawList& list);

  SdlPainter& painter() { return *painter_; }
  SDL_Renderer* renderer() { return r_; }
  const DrawList& lastList() const { return list_; }

 private:
  SdlGraphics& g_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* r_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  DrawList list_;
  int w_ = 0, h_ = 0;
};

// Starts the parts of SDL that drawing without a display needs (the video
// driver "offscreen", else "dummy", when no other is chosen). Idempotent.
bool InitHeadlessSdl(std::string* error);

}  // namespace eng::sdl
