#pragma once
// The size of the screen (the window's drawable area) in pixels. One screen
// per process, like the display the game runs on; the back end sets it when
// the window opens or changes size. Default: the 1080 x 1920 reference screen.
#include <cstdint>

#include <glm/glm.hpp>

namespace eng {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static glm::vec2 size() { return {float(width_), float(height_)}; }
  // Sizes below one pixel are clamped to one (a minimised window reports 0).
  static void SetSize(int width, int height);
  // Counts every change of size, so canvases know when to lay out again.
  static uint32_t version() { return version_; }
  // Converts a point from top-left-origin pixels (as windowing systems report
  // them) to the engine's bottom-left-origin pixels, and back.
  static glm::vec2 FromTopLeft(glm::vec2 p) { return {p.x, float(height_) - p.y}; }
  static glm::vec2 ToTopLeft(glm::vec2 p) { return {p.x, float(height_) - p.y}; }

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
  static inline uint32_t version_ = 0;
};

}  // namespace eng
