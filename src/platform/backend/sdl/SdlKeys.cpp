/*
 * Maps SDL key codes to engine keys, by offset for letters, digits and function keys and by a
 * switch for the rest.
 */
#include "platform/backend/sdl/SdlKeys.hpp"

namespace eng::sdl {

Key KeyFromSdl(SDL_Keycode k) {
  // The offsets need A to Z, Num0 to Num9 and F1 to F12 consecutive in Key: SDLK_c becomes Key::A
  // + 2.
  if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + int(k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + int(k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + int(k - SDLK_F1));
  switch (k) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    default: return Key::None;
  }
}

}  // namespace eng::sdl
