#include "platform/backend/sdl/SdlWindow.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>

#include "platform/backend/headless/PauseControl.hpp"
#include "platform/backend/sdl/FramePacer.hpp"
#include "platform/backend/sdl/LateArtReport.hpp"
#include "platform/backend/sdl/SdlAudio.hpp"
#include "platform/backend/sdl/SdlCapture.hpp"
#include "platform/backend/sdl/SdlInputFeed.hpp"
#include "platform/backend/sdl/SdlPainter.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/Capture.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/time/StartClock.hpp"

namespace eng::sdl {

std::string ScreenshotPath() {
  std::time_t t = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
  std::string base = (std::filesystem::path(Storage::DataDir()) / ("screenshot-" + std::string(stamp))).string();
  std::string path = base + ".png";
  for (int i = 2; std::filesystem::exists(path); ++i) path = base + "-" + std::to_string(i) + ".png";
  return path;
}

namespace {

struct Window {
  SDL_Window* win = nullptr;
  SDL_Renderer* ren = nullptr;
  bool vsync = false;
  int w = 0, h = 0;  // drawable pixels (more than window coordinates on a high-density screen)

  void Measure(SdlInputFeed& feed) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(win, &ww, &wh);
    SDL_GetRendererOutputSize(ren, &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
    feed.SetSizes({w, h}, {ww, wh});
    Screen::SetSize(w, h);  // nothing changes when the size is the same
  }
};

bool SaveFrame(SDL_Renderer* ren, int w, int h, const std::string& path) {
  RgbaImage img;
  img.w = w;
  img.h = h;
  img.px.resize(size_t(w) * size_t(h) * 4);
  if (SDL_RenderReadPixels(ren, nullptr, SDL_PIXELFORMAT_RGBA32, img.px.data(), w * 4) != 0) {
    Debug::LogError(std::string("screenshot: cannot read the window's pixels: ") + SDL_GetError());
    return false;
  }
  for (size_t i = 3; i < img.px.size(); i += 4) img.px[i] = 255;  // the window has no transparency
  std::string err;
  if (!WritePng(path, img, &err)) {
    Debug::LogError("screenshot: " + err);
    return false;
  }
  Debug::Log("screenshot saved: " + path);
  return true;
}

}  // namespace

std::string WindowDrivers(const char* sdlVideoDriver, const char* waylandDisplay, const char* x11Display) {
  if (sdlVideoDriver && *sdlVideoDriver) return {};
  std::string list;
  if (waylandDisplay && *waylandDisplay) list += "wayland,";
  if (x11Display && *x11Display) list += "x11,";
  return list + "KMSDRM";
}

int RunWindow(World& world, SdlGraphics& graphics, const WindowOptions& o) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as finger events only
  // Without a display SDL would settle for a driver that draws nowhere and
  // the game would run on unseen.
  const std::string drivers =
      WindowDrivers(std::getenv("SDL_VIDEODRIVER"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"));
  if (!drivers.empty()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::string why;
    if (drivers == "KMSDRM") {
      why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set, and the console has none)";
    } else if (!drivers.empty()) {
      why = "no display could be opened (";
      if (const char* wl = std::getenv("WAYLAND_DISPLAY"); wl && *wl) why += std::string("WAYLAND_DISPLAY=") + wl + " ";
      if (const char* x = std::getenv("DISPLAY"); x && *x) why += std::string("DISPLAY=") + x + " ";
      why += "tried)";
    } else {
      why = SDL_GetError();
    }
    Debug::LogError("cannot open a window: " + why + "; digduel --screenshot and digduel sim run without one");
    return 1;
  }
  Window w;
  w.win = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.win) {
    Debug::LogError(std::string("cannot open a window: ") + SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_SetWindowMinimumSize(w.win, 180, 320);
  w.ren = SDL_CreateRenderer(w.win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w.ren) w.ren = SDL_CreateRenderer(w.win, -1, SDL_RENDERER_SOFTWARE);
  if (!w.ren) {
    Debug::LogError(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_DestroyWindow(w.win);
    SDL_Quit();
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w.ren, &info);
  w.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SdlInputFeed feed;
  w.Measure(feed);
  StartClock::Mark("window opened");

  bool sound = false;  // the device opens once the first frame is up
  SdlPainter painter(w.ren, graphics.art(), graphics.fonts());
  world.system<LateArtReport>().graphics = &graphics;
  std::deque<std::string> shots;
  InstallCaptureHooks(world, graphics, [&shots](const std::string& path) { shots.push_back(path); });

  Input& input = world.system<Input>();
  DrawList list;
  bool fullscreen = false;
  const double frame = FramePacer::kFrame;
  const double freq = double(SDL_GetPerformanceFrequency());
  uint64_t last = SDL_GetPerformanceCounter();
  FramePacer pacer;
  bool running = true;
  bool firstFrame = true;

  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
          // Textures drawn into (kept tiles) lost their pixels: make them again.
          painter.ClearCaches();
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) w.Measure(feed);
          feed.Feed(e, input);
          break;
        case SDL_KEYDOWN: {
          if (!e.key.repeat) {
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE) world.system<PauseControl>().Toggle();
            if (k == SDLK_F11) {
              fullscreen = !fullscreen;
              SDL_SetWindowFullscreen(w.win, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
              w.Measure(feed);
            }
            if (k == SDLK_F12) shots.push_back(ScreenshotPath());
          }
          feed.Feed(e, input);
          break;
        }
        default:
          feed.Feed(e, input);
          break;
      }
    }
    if (!running) break;

    uint64_t now = SDL_GetPerformanceCounter();
    for (int steps = pacer.Advance(double(now - last) / freq); steps > 0; --steps) world.Step();
    last = now;

    w.Measure(feed);
    DrawList::Build(world, {w.w, w.h}, list);
    SDL_RenderSetClipRect(w.ren, nullptr);
    SDL_SetRenderDrawColor(w.ren, 0, 0, 0, 255);
    SDL_RenderClear(w.ren);
    // SDL's software renderer draws into the window's surface (made anew
    // when the window is resized): the painter blends there itself.
    if (info.flags & SDL_RENDERER_SOFTWARE) painter.SetSurface(SDL_GetWindowSurface(w.win));
    // The first frame's art that is not being rasterised yet is, on threads of its own.
    if (firstFrame) graphics.PrepareFirstFrame(list);
    painter.Draw(list);
    while (!shots.empty()) {
      SaveFrame(w.ren, w.w, w.h, shots.front());
      shots.pop_front();
    }
    SDL_RenderPresent(w.ren);
    if (firstFrame) {
      firstFrame = false;
      if (o.firstFrameShown && !o.firstFrameShown()) running = false;
      // The rest of the art is checked from now on, and the world's audio
      // picks up its music on the device.
      graphics.FirstFrameDone();
      sound = running && o.sound && OpenAudio(world);
    }
    if (!w.vsync) {
      // No vsync: sleep the rest of the frame instead of spinning.
      double spent = double(SDL_GetPerformanceCounter() - now) / freq;
      if (spent < frame) SDL_Delay(Uint32((frame - spent) * 1000.0));
    }
  }

  world.system<LateArtReport>().graphics = nullptr;
  RemoveCaptureHooks();
  if (sound) CloseAudio();
  SDL_DestroyRenderer(w.ren);
  SDL_DestroyWindow(w.win);
  SDL_Quit();
  return 0;
}

}  // namespace eng::sdl
