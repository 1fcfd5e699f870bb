#include "platform/input/Screen.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

glm::ivec4 Screen::PlayAreaIn(glm::ivec2 window) {
  const int w = std::max(window.x, 1), h = std::max(window.y, 1);
  // Wider than the portrait shape by more than a pixel's rounding: a portrait
  // area at full height in the middle.
  const int portrait = std::max(1, int(std::lround(float(h) * kPlayAspect)));
  if (portrait + 1 >= w) return {0, 0, w, h};
  return {(w - portrait) / 2, 0, portrait, h};
}

void Screen::SetSize(int windowWidth, int windowHeight) {
  const glm::ivec2 window{std::max(windowWidth, 1), std::max(windowHeight, 1)};
  if (window == window_) return;
  const glm::ivec4 area = PlayAreaIn(window);
  window_ = window;
  width_ = area.z;
  height_ = area.w;
  origin_ = {area.x, window.y - area.y - area.w};
  ++version_;
}

glm::vec2 Screen::FromTopLeft(glm::vec2 p) {
  return {p.x - float(origin_.x), float(window_.y) - p.y - float(origin_.y)};
}

glm::vec2 Screen::ToTopLeft(glm::vec2 p) {
  return {p.x + float(origin_.x), float(window_.y) - (p.y + float(origin_.y))};
}

}  // namespace eng
