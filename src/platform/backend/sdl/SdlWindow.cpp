#include "platform/backend/sdl/SdlWindow.hpp"

#include <SDL.h>
#include <malloc.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdio>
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
#include "platform/system/Browser.hpp"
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

// malloc's counts: in use (small blocks in the arenas and large ones mapped
// alone, all threads), held from the system, free in the arenas.
struct HeapCounts {
  size_t inUse = 0, held = 0, free = 0;
};
HeapCounts Heap() {
#ifdef __EMSCRIPTEN__
  const struct mallinfo m = mallinfo();  // emcc's C library has no mallinfo2
#else
  const struct mallinfo2 m = mallinfo2();
#endif
  return {size_t(m.uordblks) + size_t(m.hblkhd), size_t(m.arena) + size_t(m.hblkhd), size_t(m.fordblks)};
}

// DIGDUEL_MEMORY_LOG: a line of key=value pairs per sample, for tools/bench-memory.
class MemoryLog {
 public:
  MemoryLog() {
    const char* path = std::getenv("DIGDUEL_MEMORY_LOG");
    if (!path || !*path) return;
    f_ = std::fopen(path, "a");
    if (!f_) Debug::LogWarning(std::string("DIGDUEL_MEMORY_LOG: cannot write '") + path + "'; no memory log");
  }
  ~MemoryLog() {
    if (f_) std::fclose(f_);
  }
  MemoryLog(const MemoryLog&) = delete;
  MemoryLog& operator=(const MemoryLog&) = delete;
  explicit operator bool() const { return f_ != nullptr; }

  static size_t HeapInUse() { return Heap().inUse; }
  void Mark(const char* what, const char* renderer = nullptr) {
    if (!f_) return;
    std::fprintf(f_, "mark=%s heap=%zu", what, HeapInUse());
    if (renderer) std::fprintf(f_, " renderer=%s", renderer);
    std::fputc('\n', f_);
    std::fflush(f_);
  }
  // presents: the frames drawn so far (never more than the logic frames).
  void Sample(double seconds, const World& world, const SdlPainter::Stats& p, const SdlFonts& fonts, long long presents) {
    if (!f_) return;
    const HeapCounts m = Heap();
    std::fprintf(f_, "t=%.1f frame=%lld scene=%s heap=%zu arena=%zu free=%zu sprites=%zu texts=%zu groups=%zu fonts=%zu textures=%zu drawn=%zu presents=%lld\n",
                 seconds, (long long)world.clock.frameCount, world.sceneName().c_str(), m.inUse,
                 m.held, m.free, p.spriteCache, p.textCache, p.groupCache, fonts.openSizes(), p.textureBytes,
                 p.frameTextureBytes, presents);
    std::fflush(f_);
  }

 private:
  std::FILE* f_ = nullptr;
};

bool HasAny(const char* dir, const char* prefix) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().filename().string().rfind(prefix, 0) == 0) return true;
  return false;
}

}  // namespace

namespace {
std::vector<float>& FrameTimes() {
  static std::vector<float> t;
  return t;
}
}  // namespace

void RecordFrameTime(double ms) {
  std::vector<float>& t = FrameTimes();
  if (t.size() >= 3600) t.erase(t.begin(), t.begin() + 1800);
  t.push_back(float(ms));
}

std::vector<float> TakeFrameTimes() {
  std::vector<float> out;
  out.swap(FrameTimes());
  return out;
}

RendererChoice ChooseRenderer(const char* digduelRenderer, bool hasGpuDevice, std::string* warning) {
  const std::string v = digduelRenderer ? digduelRenderer : "";
  if (v == "software") return RendererChoice::Software;
  if (v == "gpu") return RendererChoice::Gpu;
  if (!v.empty() && warning)
    *warning = "DIGDUEL_RENDERER is \"software\" or \"gpu\", found \"" + v + "\"; the machine decides (" +
               (hasGpuDevice ? "gpu" : "software") + ")";
  return hasGpuDevice ? RendererChoice::Gpu : RendererChoice::Software;
}

bool HasGpuDevice() {
#ifdef __EMSCRIPTEN__
  return true;  // the page draws through WebGL (the page itself says so when the browser has none)
#else
  return HasAny("/dev/dri", "renderD") || std::filesystem::exists("/dev/nvidia0");
#endif
}

std::string WindowDrivers(const char* sdlVideoDriver, const char* waylandDisplay, const char* x11Display) {
  if (sdlVideoDriver && *sdlVideoDriver) return {};
  std::string list;
  if (waylandDisplay && *waylandDisplay) list += "wayland,";
  if (x11Display && *x11Display) list += "x11,";
  return list + "KMSDRM";
}

#ifdef __EMSCRIPTEN__
// The browser calls each drawn frame after RunWindow has given the page back,
// and its stack frame is gone by then: what the frames use stays in static
// storage (the page runs one window, once).
#define LOOP_KEPT static
#else
#define LOOP_KEPT
#endif

int RunWindow(World& world, SdlGraphics& graphics, const WindowOptions& o) {
  // Large blocks (textures, rasters) each get a mapping of their own, given
  // back when freed. glibc's sliding threshold would soon put them in the
  // arena, whose holes and freed pages stay: twice the heap in use, resident.
#ifndef __EMSCRIPTEN__
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  // A player at the window may be sent to a web page (the game's information
  // page); once the window closes, the program starts no browser again.
  struct BrowserAllowed {
    bool before = Browser::launchAllowed();
    BrowserAllowed() { Browser::AllowLaunch(true); }
    ~BrowserAllowed() { Browser::AllowLaunch(before); }
  } browserAllowed;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as finger events only
  std::string warning;
  const RendererChoice choice = ChooseRenderer(std::getenv("DIGDUEL_RENDERER"), HasGpuDevice(), &warning);
  if (!warning.empty()) Debug::LogWarning(warning);
  if (choice == RendererChoice::Software) {
    // Both keep SDL from opening GL: the renderer would try its GL drivers
    // first, and the window's pixel buffer would test whether GL is fast.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Without a display SDL would settle for a driver that draws nowhere and
  // the game would run on unseen.
#ifdef __EMSCRIPTEN__
  const std::string drivers;  // the page's canvas
#else
  const std::string drivers =
      WindowDrivers(std::getenv("SDL_VIDEODRIVER"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"));
#endif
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
  LOOP_KEPT Window w;
  w.win = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.win) {
    Debug::LogError(std::string("cannot open a window: ") + SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_SetWindowMinimumSize(w.win, 180, 320);
  LOOP_KEPT MemoryLog memory;
  memory.Mark("renderer-before");
  if (choice == RendererChoice::Gpu)
    w.ren = SDL_CreateRenderer(w.win, -1, SDL_RENDERER_ACCELERATED | (o.unthrottled ? 0 : SDL_RENDERER_PRESENTVSYNC));
  if (!w.ren) w.ren = SDL_CreateRenderer(w.win, -1, SDL_RENDERER_SOFTWARE);
  if (!w.ren) {
    Debug::LogError(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_DestroyWindow(w.win);
    SDL_Quit();
    return 1;
  }
  LOOP_KEPT SDL_RendererInfo info{};
  SDL_GetRendererInfo(w.ren, &info);
  memory.Mark("renderer-after", info.name);
  w.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
#ifdef __EMSCRIPTEN__
  w.vsync = true;  // the browser calls each frame with the display (requestAnimationFrame)
#endif
  LOOP_KEPT SdlInputFeed feed;
  w.Measure(feed);
  StartClock::Mark("window opened");

  LOOP_KEPT bool sound = false;  // the device opens once the first frame is up
  LOOP_KEPT SdlPainter painter(w.ren, graphics.art(), graphics.fonts());
  world.system<LateArtReport>().graphics = &graphics;
  LOOP_KEPT std::deque<std::string> shots;
  InstallCaptureHooks(world, graphics, [queue = &shots](const std::string& path) { queue->push_back(path); });

  LOOP_KEPT Input& input = world.system<Input>();
  LOOP_KEPT DrawList list;
  LOOP_KEPT bool fullscreen = false;
  LOOP_KEPT const double frame = FramePacer::kFrame;
  LOOP_KEPT const double freq = double(SDL_GetPerformanceFrequency());
  LOOP_KEPT uint64_t last = SDL_GetPerformanceCounter();
  LOOP_KEPT FramePacer pacer;
  // The renderer's vsync is believed only while the presents bear it out.
  LOOP_KEPT SDL_DisplayMode mode{};
  LOOP_KEPT const double period =
      SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(w.win)), &mode) == 0 && mode.refresh_rate > 0
          ? 1.0 / mode.refresh_rate
          : frame;
  LOOP_KEPT VsyncCheck vsync(w.vsync && !o.unthrottled, period);
  LOOP_KEPT uint64_t lastPresent = last;
  LOOP_KEPT long long presents = 0;
  LOOP_KEPT bool running = true;
  LOOP_KEPT bool firstFrame = true;
  LOOP_KEPT const uint64_t began = last;
  LOOP_KEPT double nextSample = 0;

  // One drawn frame: the events, the logic frames real time asks for, the
  // picture. The desktop loops on it; the browser calls it once per display
  // frame and gets control back in between.
  auto drawnFrame = [&] {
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
    if (!running) return;

    uint64_t now = SDL_GetPerformanceCounter();
    const int steps = o.unthrottled ? 1 : pacer.Advance(double(now - last) / freq);
    for (int i = 0; i < steps; ++i) world.Step();
    last = now;
    if (memory && double(now - began) / freq >= nextSample) {
      memory.Sample(double(now - began) / freq, world, painter.stats(), graphics.fonts(), presents);
      nextSample += 1.0;
    }

    if (steps == 0 && !firstFrame && vsync.decided()) {
      // Nothing new to draw: rest until the next logic frame is due. (While
      // a claimed vsync is being checked, frames are presented one after
      // another, as a display that paces them would take them.)
#ifndef __EMSCRIPTEN__
      SDL_Delay(Uint32(std::max(1.0, pacer.untilNext() * 1000.0)));
#endif
      return;  // the browser calls again at its next display frame
    }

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
    ++presents;
    const uint64_t presented = SDL_GetPerformanceCounter();
    if (!firstFrame) vsync.Presented(double(presented - lastPresent) / freq);
    lastPresent = presented;
    if (firstFrame) {
      firstFrame = false;
      if (o.firstFrameShown && !o.firstFrameShown()) running = false;
      // The rest of the art is checked from now on, and the world's audio
      // picks up its music on the device.
      graphics.FirstFrameDone();
      sound = running && o.sound && OpenAudio(world);
    }
#ifndef __EMSCRIPTEN__
    if (!vsync.paced() && vsync.decided() && !o.unthrottled) {
      // The display does not pace the frames: sleep the rest of the frame instead of spinning.
      double spent = double(SDL_GetPerformanceCounter() - now) / freq;
      if (spent < frame) SDL_Delay(Uint32((frame - spent) * 1000.0));
    }
#endif
  };
#ifdef __EMSCRIPTEN__
  // The page keeps running after this call, which never returns here.
  static std::function<void()> browserFrame;
  browserFrame = drawnFrame;
  emscripten_set_main_loop(
      [] {
        const double began = emscripten_get_now();
        browserFrame();
        RecordFrameTime(emscripten_get_now() - began);
      },
      0, true);
#endif
  while (running) drawnFrame();

  world.system<LateArtReport>().graphics = nullptr;
  RemoveCaptureHooks();
  if (sound) CloseAudio();
  SDL_DestroyRenderer(w.ren);
  SDL_DestroyWindow(w.win);
  SDL_Quit();
  return 0;
}

}  // namespace eng::sdl
