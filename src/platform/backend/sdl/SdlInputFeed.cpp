/*
 * Turns SDL events into calls on Input, with mouse and touch sharing one pointer. SetSizes should
 * run before Feed and again whenever the window changes, since positions are scaled by the sizes
 * it stored. Mouse positions go through Pixels, while finger positions are scaled by the drawable
 * size directly. finger_ has meaning only while fingerDown_ is set.
 */
#include "platform/backend/sdl/SdlInputFeed.hpp"

#include <algorithm>

#include "platform/backend/sdl/SdlKeys.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"

namespace eng::sdl {

namespace {
int ButtonOf(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}
}  // namespace

void SdlInputFeed::SetSizes(glm::ivec2 drawable, glm::ivec2 window) {
  // At least 1 each way, so a window of size 0 does not divide by zero. A drawable 2560 wide in a
  // window 1280 wide gives a factor of 2, so x 100 becomes 200.
  drawable_ = glm::max(drawable, glm::ivec2(1));
  window = glm::max(window, glm::ivec2(1));
  toPixels_ = glm::vec2(drawable_) / glm::vec2(window);
}

glm::vec2 SdlInputFeed::Pixels(float x, float y) const {
  return Screen::FromTopLeft({x * toPixels_.x, y * toPixels_.y});
}

bool SdlInputFeed::Feed(const SDL_Event& e, Input& in) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      int b = ButtonOf(e.button.button);
      if (b < 0) return false;
      glm::vec2 p = Pixels(float(e.button.x), float(e.button.y));
      if (e.type == SDL_MOUSEBUTTONDOWN)
        in.PointerDown(p.x, p.y, b);
      else
        in.PointerUp(p.x, p.y, b);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) return false;
      glm::vec2 p = Pixels(float(e.motion.x), float(e.motion.y));
      in.PointerMove(p.x, p.y);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      // preciseY carries fractions of a notch; when it is 0 the whole-number y is used.
      const float notches = e.wheel.preciseY != 0.f ? e.wheel.preciseY : float(e.wheel.y);
      in.Wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are shares of the window, 0 to 1.
      glm::vec2 p = Screen::FromTopLeft(
          {std::clamp(e.tfinger.x, 0.f, 1.f) * float(drawable_.x), std::clamp(e.tfinger.y, 0.f, 1.f) * float(drawable_.y)});
      if (e.type == SDL_FINGERDOWN) {
        if (fingerDown_) return false;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        in.PointerDown(p.x, p.y, 0);
        return true;
      }
      // A second finger already down is not promoted when the first lifts; it has to be pressed
      // anew.
      if (!fingerDown_ || e.tfinger.fingerId != finger_) return false;
      if (e.type == SDL_FINGERMOTION) {
        in.PointerMove(p.x, p.y);
      } else {
        fingerDown_ = false;
        in.PointerUp(p.x, p.y, 0);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats count as handled but are not passed on, so Input sees one KeyDown per press.
      if (e.type == SDL_KEYDOWN && e.key.repeat) return true;
      Key k = KeyFromSdl(e.key.keysym.sym);
      if (k == Key::None) return false;
      if (e.type == SDL_KEYDOWN)
        in.KeyDown(k);
      else
        in.KeyUp(k);
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      // Nothing stays held behind another window.
      fingerDown_ = false;
      // With fingerDown_ cleared, the old finger's later motion and lift are ignored, and the next
      // press takes the pointer.
      in.ReleaseAll();
      return true;
    default:
      return false;
  }
}

}  // namespace eng::sdl
