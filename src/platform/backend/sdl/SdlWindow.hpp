#pragma once
// The desktop window: a resizable portrait window that runs the world's
// logic frames of 1/60 s against real time (at most 4 per drawn frame),
// draws with vsync, feeds mouse and touch to eng::Input and plays sound.
//
// Keys: Esc toggles pause when the scene offers it (eng::PauseControl);
// F11 toggles full screen; F12 saves a screenshot into the data folder.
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
};

// Runs until the window is closed. Returns the process exit code.
int RunWindow(World& world, SdlGraphics& graphics, const WindowOptions& options);

// Where F12 writes: <data folder>/screenshot-YYYYMMDD-HHMMSS.png.
std::string ScreenshotPath();

}  // namespace eng::sdl
