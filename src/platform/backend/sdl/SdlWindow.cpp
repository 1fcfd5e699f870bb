#include "platform/backend/sdl/SdlWindow.hpp"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <deque>
#include <filesystem>

#include "platform/backend/headless/PauseControl.hpp"
#include "platform/backend/sdl/FramePacer.hpp"
#include "platform/backend/sdl/SdlAudio.hpp"
#include "platform/backend/sdl/SdlCapture.hpp"
#include "platform/backend/sdl/SdlKeys.hpp"
#include "platform/backend/sdl/SdlPainter.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/Capture.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "platform/storage/Storage.hpp"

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
  glm::vec2 toPixels{1.f};  // window coordinates -> drawable pixels (high-DPI screens)
  int w = 0, h = 0;         // drawable pixels

  void Measure() {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(win, &ww, &wh);
    SDL_GetRendererOutputSize(ren, &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
    toPixels = {float(w) / float(std::max(1, ww)), float(h) / float(std::max(1, wh))};
    if (Screen::width() != w || Screen::height() != h) Screen::SetSize(w, h);
  }
  // A mouse point (window coordinates, top-left) to the engine's pixels (bottom-left).
  glm::vec2 Pointer(float x, float y) const { return Screen::FromTopLeft({x * toPixels.x, y * toPixels.y}); }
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

int ButtonOf(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

int RunWindow(World& world, SdlGraphics& graphics, const WindowOptions& o) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as finger events only
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Debug::LogError(std::string("cannot open a window: ") + SDL_GetError());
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
  w.Measure();

  bool sound = o.sound && OpenAudio(world);
  SdlPainter painter(w.ren, graphics.art(), graphics.fonts());
  std::deque<std::string> shots;
  InstallCaptureHooks(world, graphics, [&shots](const std::string& path) { shots.push_back(path); });

  Input& input = world.system<Input>();
  DrawList list;
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  bool fullscreen = false;
  const double frame = FramePacer::kFrame;
  const double freq = double(SDL_GetPerformanceFrequency());
  uint64_t last = SDL_GetPerformanceCounter();
  FramePacer pacer;
  bool running = true;

  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
          // Textures drawn into (kept cubes) lost their pixels: make them again.
          painter.ClearCaches();
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) w.Measure();
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          if (e.button.which == SDL_TOUCH_MOUSEID) break;
          int b = ButtonOf(e.button.button);
          if (b < 0) break;
          glm::vec2 p = w.Pointer(float(e.button.x), float(e.button.y));
          if (e.type == SDL_MOUSEBUTTONDOWN)
            input.PointerDown(p.x, p.y, b);
          else
            input.PointerUp(p.x, p.y, b);
          break;
        }
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID) {
            glm::vec2 p = w.Pointer(float(e.motion.x), float(e.motion.y));
            input.PointerMove(p.x, p.y);
          }
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          // The first finger down is the pointer until it lifts.
          glm::vec2 p = Screen::FromTopLeft({e.tfinger.x * float(w.w), e.tfinger.y * float(w.h)});
          if (e.type == SDL_FINGERDOWN && !fingerDown) {
            fingerDown = true;
            finger = e.tfinger.fingerId;
            input.PointerDown(p.x, p.y, 0);
          } else if (fingerDown && e.tfinger.fingerId == finger) {
            if (e.type == SDL_FINGERMOTION) {
              input.PointerMove(p.x, p.y);
            } else if (e.type == SDL_FINGERUP) {
              fingerDown = false;
              input.PointerUp(p.x, p.y, 0);
            }
          }
          break;
        }
        case SDL_KEYDOWN: {
          if (e.key.repeat) break;
          SDL_Keycode k = e.key.keysym.sym;
          if (k == SDLK_ESCAPE) world.system<PauseControl>().Toggle();
          if (k == SDLK_F11) {
            fullscreen = !fullscreen;
            SDL_SetWindowFullscreen(w.win, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            w.Measure();
          }
          if (k == SDLK_F12) shots.push_back(ScreenshotPath());
          if (Key key = KeyFromSdl(k); key != Key::None) input.KeyDown(key);
          break;
        }
        case SDL_KEYUP:
          if (Key key = KeyFromSdl(e.key.keysym.sym); key != Key::None) input.KeyUp(key);
          break;
        default:
          break;
      }
    }
    if (!running) break;

    uint64_t now = SDL_GetPerformanceCounter();
    for (int steps = pacer.Advance(double(now - last) / freq); steps > 0; --steps) world.Step();
    last = now;

    w.Measure();
    DrawList::Build(world, {w.w, w.h}, list);
    SDL_RenderSetClipRect(w.ren, nullptr);
    SDL_SetRenderDrawColor(w.ren, 0, 0, 0, 255);
    SDL_RenderClear(w.ren);
    painter.Draw(list);
    while (!shots.empty()) {
      SaveFrame(w.ren, w.w, w.h, shots.front());
      shots.pop_front();
    }
    SDL_RenderPresent(w.ren);
    if (!w.vsync) {
      // No vsync: sleep the rest of the frame instead of spinning.
      double spent = double(SDL_GetPerformanceCounter() - now) / freq;
      if (spent < frame) SDL_Delay(Uint32((frame - spent) * 1000.0));
    }
  }

  RemoveCaptureHooks();
  if (sound) CloseAudio();
  SDL_DestroyRenderer(w.ren);
  SDL_DestroyWindow(w.win);
  SDL_Quit();
  return 0;
}

}  // namespace eng::sdl
