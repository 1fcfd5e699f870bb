// digduel in the browser: the level map in the page's canvas, the same world
// and window loop as the desktop's, the saves in the browser's storage.
//
// The page (web/index.html, web/pre.js) has mounted the browser's storage at
// /data and read it back before main runs, and loaded the art set that suits
// the screen into /assets. The page reads the game through the functions
// below: the state as the simulator dumps it, a button's place on the canvas,
// and one test hook, the boss's loss of health, as `digduel sim` offers it.
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/AdSetup.hpp"
#include "app/sim/StateDump.hpp"
#include "battle/UIDragon.hpp"
#include "platform/backend/headless/HeadlessRunner.hpp"
#include "platform/backend/sdl/SdlGraphics.hpp"
#include "platform/backend/sdl/SdlWindow.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/system/Browser.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "presentation/ProgressLink.hpp"
#include "scenes/Scenes.hpp"

namespace {

eng::World* g_world = nullptr;
std::string g_answer;     // what the last call below returned, kept until the next
bool g_refused = false;   // the browser's storage has refused what it was given

// Shows a fault on the page instead of the canvas (the page's own text says
// what it is in Chinese and English; this adds the details).
void PageFault(const std::string& what) {
  std::fprintf(stderr, "digduel: %s\n", what.c_str());
  EM_ASM({ if (Module.digduelFault) Module.digduelFault(UTF8ToString($0)); }, what.c_str());
}

}  // namespace

extern "C" {

// The running scene's state as one JSON line (the simulator's dump).
EMSCRIPTEN_KEEPALIVE const char* digduel_state() {
  g_answer = g_world ? StateDump::Line(*g_world) : "null";
  return g_answer.c_str();
}

// The running scene's name.
EMSCRIPTEN_KEEPALIVE const char* digduel_scene() {
  g_answer = g_world ? g_world->sceneName() : "";
  return g_answer.c_str();
}

// Where a button on the screen is, as [x, y, width, height] in canvas pixels
// from the canvas's top-left corner; null when no such button is shown.
EMSCRIPTEN_KEEPALIVE const char* digduel_button(const char* name) {
  g_answer = "null";
  if (!g_world || !name) return g_answer.c_str();
  for (eng::Button* b : StateDump::VisibleButtons(*g_world)) {
    if (b->gameObject().name != name) continue;
    const auto r = b->gameObject().transformAs<eng::RectTransform>().ScreenRect();
    const glm::vec2 topLeft = eng::Screen::ToTopLeft({r.min.x, r.max().y});
    char buf[128];
    std::snprintf(buf, sizeof buf, "[%.1f,%.1f,%.1f,%.1f]", topLeft.x, topLeft.y, r.size.x, r.size.y);
    g_answer = buf;
  }
  return g_answer.c_str();
}

// Where a point of the world (a cell's middle, say) shows through the main
// camera, as [x, y] in canvas pixels from the top-left corner; null without one.
EMSCRIPTEN_KEEPALIVE const char* digduel_world_point(double x, double y) {
  g_answer = "null";
  const eng::Camera* camera = g_world ? eng::Camera::main(*g_world) : nullptr;
  if (!camera) return g_answer.c_str();
  const glm::vec2 p = eng::Screen::ToTopLeft(eng::HeadlessRunner::WorldToScreen(*camera, {float(x), float(y), 0.f}));
  char buf[64];
  std::snprintf(buf, sizeof buf, "[%.1f,%.1f]", p.x, p.y);
  g_answer = buf;
  return g_answer.c_str();
}

// The two switches as the save holds them: {"music": bool, "sound": bool}.
EMSCRIPTEN_KEEPALIVE const char* digduel_switches() {
  g_answer = std::string("{\"music\":") + (ProgressLink::MusicOn() ? "true" : "false") +
             ",\"sound\":" + (ProgressLink::SoundOn() ? "true" : "false") + "}";
  return g_answer.c_str();
}

// The game's test hook: the boss loses this much health now, as a hit would
// take it. 0 when there is no fight on the screen.
EMSCRIPTEN_KEEPALIVE int digduel_damage(int amount) {
  UIDragon* ui = UIDragon::uiDragonInstance.get();
  if (!ui) return 0;
  ui->ReduceBossBlood(amount);
  return 1;
}

// The drawn frames' times since the last call, in ms, as a JSON array (for the figures).
EMSCRIPTEN_KEEPALIVE const char* digduel_frame_times() {
  g_answer = "[";
  char buf[32];
  for (float t : eng::sdl::TakeFrameTimes()) {
    std::snprintf(buf, sizeof buf, "%s%.3f", g_answer.size() > 1 ? "," : "", double(t));
    g_answer += buf;
  }
  g_answer += "]";
  return g_answer.c_str();
}

// The page tells the game that the browser's storage refused the saves.
EMSCRIPTEN_KEEPALIVE void digduel_storage_refused() { g_refused = true; }

}  // extern "C"

int main() {
  eng::Storage::SetDataDir("/data");
  // Each save, once whole in the folder, goes to the browser's storage too.
  eng::Storage::SetPersistHook([](const std::string&) {
    EM_ASM({ if (Module.digduelPersist) Module.digduelPersist(); });
    return !g_refused;
  });
  if (EM_ASM_INT({ return Module.digduelStorageRefused ? 1 : 0; })) g_refused = true;

  // A web address the game opens goes to a new tab.
  eng::Browser::SetOpener([](const std::string& address) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, address.c_str());
    return true;
  });
  RegisterAllScenes();
  std::string error;
  static eng::sdl::SdlGraphics gfx;
  if (!gfx.Init("/assets", &error)) {
    PageFault(error);
    return 1;
  }
  const uint64_t seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                        uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
  static eng::World world(seed);
  g_world = &world;
  InstallAdNetworks(world);
  const int width = EM_ASM_INT({ return Math.max(1, window.innerWidth); });
  const int height = EM_ASM_INT({ return Math.max(1, window.innerHeight); });
  eng::Screen::SetSize(width, height);
  world.LoadSceneNow("Map");
  {
    // Art the first frame draws that the page lacks is named now; the game goes on without it.
    eng::DrawList first;
    eng::DrawList::Build(world, {width, height}, first);
    for (const std::string& p : gfx.CheckArt(first)) eng::Debug::LogError(p);
  }
  static eng::sdl::WindowOptions wo;  // the page's frames read it after main has returned
  wo.width = width;
  wo.height = height;
  wo.firstFrameShown = [] {
    EM_ASM({ if (Module.digduelFirstFrame) Module.digduelFirstFrame(); });
    return true;
  };
  return eng::sdl::RunWindow(world, gfx, wo);
}
