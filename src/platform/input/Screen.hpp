#pragma once
// The screen the game draws on, in pixels. One screen per process, like the
// display the game runs on; the back end sets the window's drawable size when
// the window opens or changes size. Default: the 1080 x 1920 reference screen.
//
// The game is portrait: its screen, the play area, is the whole window unless
// the window is wider than playAspect (width over height, 9 : 16), and then a
// play area of that shape at the window's full height, centred; the window's
// sides around it are drawn by cameras that fill the window (a backdrop).
// width(), height() and size() are the play area's, and screen points are
// play-area pixels with the origin at its bottom-left corner: cameras,
// canvases and the pointer all speak them. Only the back end that draws and
// feeds the pointer deals in window pixels.
#include <cstdint>

#include <glm/glm.hpp>

namespace eng {

class Screen {
 public:
  static constexpr float kPlayAspect = 9.f / 16.f;

  // The play area.
  static int width() { return width_; }
  static int height() { return height_; }
  static glm::vec2 size() { return {float(width_), float(height_)}; }
  // The whole window, and where the play area's bottom-left corner lies in it
  // (window pixels, origin bottom-left).
  static glm::ivec2 windowSize() { return window_; }
  static glm::ivec2 playOrigin() { return origin_; }
  // The play area's rectangle in a window of the given size: x, y (from the
  // window's top-left), width, height.
  static glm::ivec4 PlayAreaIn(glm::ivec2 window);

  // Sets the window's size; sizes below one pixel are clamped to one (a
  // minimised window reports 0).
  static void SetSize(int windowWidth, int windowHeight);
  // Counts every change of size, so canvases and cameras know when to lay out again.
  static uint32_t version() { return version_; }
  // Window pixels with the top-left origin (as windowing systems report them)
  // to play-area pixels with the bottom-left origin, and back.
  static glm::vec2 FromTopLeft(glm::vec2 windowPoint);
  static glm::vec2 ToTopLeft(glm::vec2 playPoint);
  // Whether a play-area point lies in the play area.
  static bool InPlayArea(glm::vec2 p) { return p.x >= 0.f && p.y >= 0.f && p.x < float(width_) && p.y < float(height_); }

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
  static inline glm::ivec2 window_{1080, 1920};
  static inline glm::ivec2 origin_{0, 0};
  static inline uint32_t version_ = 0;
};

}  // namespace eng
