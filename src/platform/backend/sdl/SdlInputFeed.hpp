#pragma once
// SDL's mouse, touch, key and focus events to eng::Input. The pointer is the
// left mouse button (right and middle are buttons 1 and 2) or the first
// finger down, until that finger lifts; other fingers are ignored, and the
// mouse events SDL makes up from touches are ignored too (the fingers come
// as they are). Positions go from window coordinates (top-left origin) to the
// engine's screen pixels: those of the play area, bottom-left origin (a press
// beside a play area narrower than the window lies outside it).
#include <SDL.h>

#include <glm/glm.hpp>

namespace eng {
class Input;
}

namespace eng::sdl {

class SdlInputFeed {
 public:
  // The drawable size in pixels and the window's size in window coordinates
  // (they differ on a high-density screen).
  void SetSizes(glm::ivec2 drawablePixels, glm::ivec2 windowCoordinates);
  // True when the event was one of the pointer, the keys or the focus.
  bool Feed(const SDL_Event& e, Input& in);

 private:
  glm::vec2 Pixels(float x, float y) const;  // window coordinates -> play-area pixels
  glm::vec2 toPixels_{1.f};
  glm::ivec2 drawable_{1, 1};
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
};

}  // namespace eng::sdl
