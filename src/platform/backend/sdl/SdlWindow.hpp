#pragma once
// The desktop window: a resizable portrait window that runs the world's
// logic frames of 1/60 s against real time (at most 4 per drawn frame),
// draws with vsync, feeds mouse and touch to eng::Input and plays sound.
//
// Keys: Esc toggles pause when the scene offers it (eng::PauseControl);
// F11 toggles full screen; F12 saves a screenshot into the data folder.
//
// With DIGDUEL_MEMORY_LOG=FILE the window appends a line to FILE every second
// of real time: the frame, the scene, the heap in use (malloc's count, all
// threads), the caches of the painter and the fonts; and a line before and
// after the renderer starts, so the GL driver's heap can be told apart.
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
  // One logic frame per drawn frame, drawn as fast as the machine draws, with
  // no wait for real time (a replay played through quickly).
  bool unthrottled = false;
};

// How the window draws: through the GPU (SDL's accelerated renderer, which
// loads the GL driver) or through SDL's software renderer, which needs no GL
// driver at all.
enum class RendererChoice { Software, Gpu };

// DIGDUEL_RENDERER ("software" or "gpu") when set; else the GPU when the
// machine has a graphics device, else the software renderer: without a device
// GL would itself be a software rasteriser, a large one. Another value of the
// variable is named in warning and the machine decides.
RendererChoice ChooseRenderer(const char* digduelRenderer, bool hasGpuDevice, std::string* warning);
// A DRM render node (/dev/dri/renderD*) or NVIDIA's device is present.
bool HasGpuDevice();

// Runs until the window is closed. Returns the process exit code: 1, after
// one line naming the reason, when no window can be opened (no display).
int RunWindow(World& world, SdlGraphics& graphics, const WindowOptions& options);

// The video drivers SDL may try for a window, given the environment: Wayland
// and X11 only where their display is named, the Linux console always, never
// the drivers that draw nowhere. Empty when SDL_VIDEODRIVER chooses.
std::string WindowDrivers(const char* sdlVideoDriver, const char* waylandDisplay, const char* x11Display);

// The time each drawn frame took to make (its events, logic frames and
// drawing; not the wait for the display), in ms, as the browser's loop records
// it: the frames since the last call, at most the last minute's.
void RecordFrameTime(double ms);
std::vector<float> TakeFrameTimes();

// Where F12 writes: <data folder>/screenshot-YYYYMMDD-HHMMSS.png.
std::string ScreenshotPath();

}  // namespace eng::sdl
