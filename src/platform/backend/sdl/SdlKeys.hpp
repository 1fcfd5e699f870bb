#pragma once
// SDL key codes to the engine's keys.
#include <SDL.h>

#include "platform/input/Key.hpp"

namespace eng::sdl {
Key KeyFromSdl(SDL_Keycode k);
}
