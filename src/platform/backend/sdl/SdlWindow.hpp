#pragma once
// The desktop window: a resizable portrait window that runs the world's
// logic frames of 1/60 s against real time (at most 4 per drawn frame),
// draws with vsync, feeds mouse and touch to eng::Input and plays sound.
//
// Keys: Esc toggles pause when the scene offers it (eng::PauseControl);
// F11 toggles full screen; F12 saves a screenshot into the data folder.
#include <functional>
#include <string>

#include "platform/backend/sdl/SdlGraphics.hpp"

namespace eng {
class World;
}

namespace eng::sdl {

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Dig Duel";
  bool sound = true;
  // Called once the first frame is on the screen and the window takes input;
  // false closes the window.
  std::function<bool()> firstFrameShown;
};

// Runs until the window is closed. Returns the process exit code: 1, after
// one line naming the reason, when no window can be opened (no display).
int RunWindow(World& world, SdlGraphics& graphics, const WindowOptions& options);

// The video drivers SDL may try for a window, given the environment: Wayland
// and X11 only where their display is named, the Linux console always, never
// the drivers that draw nowhere. Empty when SDL_VIDEODRIVER chooses.
std::string WindowDrivers(const char* sdlVideoDriver, const char* waylandDisplay, const char* x11Display);

// Where F12 writes: <data folder>/screenshot-YYYYMMDD-HHMMSS.png.
std::string ScreenshotPath();

}  // namespace eng::sdl
