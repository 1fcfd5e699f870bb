// digduel: the desktop game, its offscreen pictures, and the simulator.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AdSetup.hpp"
#include "app/CommandLine.hpp"
#include "app/FileAccess.hpp"
#include "app/InputText.hpp"
#include "app/sim/SimDataDir.hpp"
#include "app/sim/SimMain.hpp"
#include "app/sim/WindowReplay.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/WavFile.hpp"
#include "platform/backend/headless/TapScript.hpp"
#include "platform/backend/sdl/SdlCapture.hpp"
#include "platform/backend/sdl/SdlGraphics.hpp"
#include "platform/backend/sdl/SdlOffscreen.hpp"
#include "platform/backend/sdl/SdlWindow.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "platform/storage/DataFolderLock.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/time/StartClock.hpp"
#include "presentation/GameSounds.hpp"
#include "scenes/Scenes.hpp"

namespace {

int UsageError(const std::string& message) {
  std::fprintf(stderr, "digduel: %s\n%s", message.c_str(), CommandLine::Usage());
  return 2;
}

int Fail(const std::string& message) {
  // One line per problem, each naming what and where.
  size_t start = 0;
  while (start <= message.size()) {
    size_t nl = message.find('\n', start);
    std::fprintf(stderr, "digduel: %s\n", message.substr(start, nl - start).c_str());
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return 1;
}

// --report-start: when each phase of the start ended, then the first frame,
// in milliseconds since the program started.
void ReportStart(const char* firstFrame) {
  for (auto& [phase, ms] : eng::StartClock::Marks()) std::printf("start: %8.1f ms  %s\n", ms, phase.c_str());
  std::printf("start: %8.1f ms  first frame %s\n", eng::StartClock::Ms(), firstFrame);
  std::fflush(stdout);
}

// The player's data folder can be made and written in; false with a message
// naming it and where it was named.
bool DataFolderUsable(const CommandLine& cl, std::string& error) {
  if (!cl.dataDir.empty()) return true;  // checked with the other paths
  const char* env = std::getenv("DIGDUEL_DATA_DIR");
  const std::string dir = env && *env ? std::string(env) : eng::Storage::DataDir();
  if (FileAccess::UsableFolder(dir)) return true;
  const std::string shown = "'" + InputText::ShownPath(dir) + "'";
  if (env && *env)
    error = "bad DIGDUEL_DATA_DIR value " + shown + ": cannot make or use that folder";
  else
    error = "cannot make or use the data folder " + shown + "; give one that can be written with --data-dir";
  return false;
}

// ---- `digduel sim` --------------------------------------------------------
int RunSim(const std::vector<std::string>& args) { return SimMain(args, std::cout, std::cerr, std::cin); }

std::string SceneList() {
  std::string s;
  for (auto& n : eng::World::SceneNames()) s += (s.empty() ? "" : ", ") + n;
  return s.empty() ? "none" : s;
}

// Art that the scene's first frame draws but that cannot be read is named
// now, before a window opens on a picture with holes in it; the art that
// reads starts being rasterised for that frame, while the window opens.
bool CheckSceneArt(eng::World& world, eng::sdl::SdlGraphics& gfx, int width, int height, const std::string& what,
                   std::string& error) {
  eng::DrawList first;
  eng::DrawList::Build(world, {width, height}, first);
  auto problems = gfx.CheckArt(first);
  for (auto& p : problems) error += (error.empty() ? "" : "\n") + p + " (drawn by " + what + ")";
  if (problems.empty()) gfx.PrepareFirstFrame(first);
  return problems.empty();
}

int Screenshot(const CommandLine& cl, eng::sdl::SdlGraphics& gfx, const std::string& scene, uint64_t seed,
               const std::string& replayFile) {
  std::string err;
  if (!eng::sdl::InitHeadlessSdl(&err)) return Fail(err);
  eng::sdl::SdlOffscreen off(gfx);
  if (!off.Open(cl.width, cl.height, &err)) return Fail(err);
  eng::Screen::SetSize(cl.width, cl.height);
  std::unique_ptr<eng::World> own;
  WindowReplay replay;
  if (!replayFile.empty()) {
    if (!replay.Open(replayFile, cl.dataDir, err)) {
      std::fprintf(stderr, "digduel: %s\n", err.c_str());
      return 2;
    }
  } else {
    own = std::make_unique<eng::World>(seed);
    InstallAdNetworks(*own);
  }
  eng::World& world = own ? *own : replay.world();
  eng::sdl::InstallCaptureHooks(world, gfx, [](const std::string& path) {
    eng::Debug::LogWarning("screenshot to " + path + " ignored: --screenshot writes only its own file");
  });
  if (own) world.LoadSceneNow(scene);
  eng::StartClock::Mark("scene built");
  if (!CheckSceneArt(world, gfx, cl.width, cl.height, "scene \"" + scene + "\"", err)) return Fail(err);
  eng::StartClock::Mark("scene's art checked");
  eng::ScheduleTaps(world, cl.taps);
  world.StepFrames(cl.frames);
  {
    // The art of the frame to draw, rasterised on threads of its own.
    eng::DrawList frame;
    eng::DrawList::Build(world, {cl.width, cl.height}, frame);
    gfx.PrepareFirstFrame(frame);
  }
  // Drawn twice, as in a window: art that stays the same size from one drawn
  // frame to the next is then rasterised at exactly that size.
  off.DrawWorld(world);
  if (cl.reportStart) ReportStart("drawn offscreen");
  if (cl.exitAfterStart) return 0;
  gfx.FirstFrameDone();
  off.DrawWorld(world);
  eng::sdl::RgbaImage img;
  if (!off.Read(img)) return Fail("cannot read the offscreen picture back");
  // No picture while any art file is bad, whether this scene draws it or not.
  std::vector<std::string> bad;
  gfx.AllArtChecked(true, bad);
  for (auto& p : bad) err += (err.empty() ? "" : "\n") + p;
  if (!bad.empty()) return Fail(err);
  for (size_t i = 3; i < img.px.size(); i += 4) img.px[i] = 255;
  eng::sdl::RemoveCaptureHooks();
  // The file was checked at the start; a write that fails now (a full disk)
  // is still the file named, not the program.
  if (!eng::sdl::WritePng(cl.screenshot, img, &err)) {
    std::fprintf(stderr, "digduel: cannot write the screenshot '%s'\n", InputText::ShownPath(cl.screenshot).c_str());
    return 2;
  }
  // The scene shown at the end, which a replay or a tap may have changed.
  std::printf("wrote %s: scene \"%s\", %dx%d, %d frames\n", cl.screenshot.c_str(), world.sceneName().c_str(),
              cl.width, cl.height, cl.frames);
  return 0;
}

// Every effect as a WAV file and every tune as a MIDI file, named after the clip.
int ExportSounds(const std::string& dir) {
  AddGameSounds();
  int written = 0;
  for (const std::string& name : eng::Audio::ClipNames()) {
    const eng::AudioClip* c = eng::Audio::Clip(name);
    if (!c) continue;
    const std::string path = dir + "/" + name + (c->isMusic() ? ".mid" : ".wav");
    std::string err;
    if (c->isMusic()) {
      std::FILE* f = std::fopen(path.c_str(), "wb");
      if (!f || std::fwrite(c->midi.data(), 1, c->midi.size(), f) != c->midi.size()) {
        if (f) std::fclose(f);
        return Fail("cannot write the tune file '" + path + "'");
      }
      std::fclose(f);
    } else if (!eng::WriteWav(path, c->samples, c->sampleRate, err)) {
      return Fail(err);
    }
    ++written;
  }
  std::printf("wrote %d sounds and tunes to %s\n", written, dir.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file-size limit a write fails and the save says so; the signal
  // would end the game at its first save instead.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "sim") return RunSim({args.begin() + 1, args.end()});

  CommandLine cl;
  std::string error;
  // --replay FILE: a recorded run in the window, set up by the simulator.
  std::string replayFile;
  if (!WindowReplay::TakeOption(args, replayFile, error)) return UsageError(error);
  const bool fast = WindowReplay::TakeFast(args);
  if (fast && replayFile.empty()) return UsageError("--fast goes with --replay FILE");
  if (!cl.Parse(args, error)) return UsageError(error);
  if (!replayFile.empty() && (cl.seed || !cl.scene.empty()))
    return UsageError("--replay takes its seed and scene from the replay file; it goes without --seed and --scene");
  if (cl.help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("digduel %s\n", DIGDUEL_VERSION);
    return 0;
  }

  if (!cl.exportSounds.empty()) {
    if (!FileAccess::UsableFolder(cl.exportSounds))
      return UsageError("bad --export-sounds value '" + InputText::ShownPath(cl.exportSounds) +
                        "': cannot make or use that folder");
    return ExportSounds(cl.exportSounds);
  }

  RegisterAllScenes();
  eng::StartClock::Mark("scenes registered");
  std::string scene = cl.scene;
  // The game opens on the level map.
  if (scene.empty()) scene = eng::World::HasScene("Map") ? "Map" : "Demo";
  if (!eng::World::HasScene(scene))
    return UsageError("unknown scene '" + InputText::Shown(scene) + "' (this build has: " + SceneList() + ")");

  // Every file and folder named is checked before anything runs, as the simulator checks its own.
  if (!cl.dataDir.empty() && !FileAccess::CheckDataDir(cl.dataDir, error)) return UsageError(error);
  if (!cl.screenshot.empty() && !FileAccess::CheckWritable(cl.screenshot, "the screenshot", error))
    return UsageError(error);
  if (!replayFile.empty() && !FileAccess::CheckReadable(replayFile, "the replay file", error)) return UsageError(error);

  // The saves. A replay keeps to a folder of its own (WindowReplay), and so
  // does a screenshot: a fresh one unless --data-dir names one. The game in
  // the window plays on the player's folder, and only where it can save: a
  // folder that cannot be made or written stops it at once, whichever way it
  // was named, rather than letting the player play on and lose it all. Either
  // way the folder is locked before any save is read.
  std::unique_ptr<SimDataDir> ownData;
  eng::DataFolderLock lock;
  if (replayFile.empty() && !cl.screenshot.empty()) {
    try {
      ownData = std::make_unique<SimDataDir>(cl.dataDir);
    } catch (const SimDataDir::Refused& r) {
      std::fprintf(stderr, "digduel: %s\n", r.what());
      return 2;
    } catch (const std::exception& e) {
      return Fail(e.what());
    }
  } else if (replayFile.empty()) {
    if (!cl.dataDir.empty()) eng::Storage::SetDataDir(cl.dataDir);
    if (!DataFolderUsable(cl, error) || lock.Take(eng::Storage::DataDir(), error) != eng::DataFolderLock::Result::Taken) {
      std::fprintf(stderr, "digduel: %s\n", error.c_str());
      return 2;
    }
  }

  std::string assets = eng::sdl::FindAssetsDir(argv[0], &error);
  if (assets.empty()) return Fail(error);
  eng::sdl::SdlGraphics gfx;
  if (!gfx.Init(assets, &error)) return Fail(error);

  if (!cl.screenshot.empty()) return Screenshot(cl, gfx, scene, cl.seed.value_or(1), replayFile);

  uint64_t seed = cl.seed ? *cl.seed
                          : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                                uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
  eng::Screen::SetSize(cl.width, cl.height);
  eng::sdl::WindowOptions wo;
  wo.width = cl.width;
  wo.height = cl.height;
  wo.firstFrameShown = [&cl] {
    if (cl.reportStart) ReportStart("shown in the window");
    return !cl.exitAfterStart;
  };
  if (!replayFile.empty()) {
    WindowReplay replay;
    if (!replay.Open(replayFile, cl.dataDir, error)) {
      std::fprintf(stderr, "digduel: %s\n", error.c_str());
      return 2;
    }
    if (!CheckSceneArt(replay.world(), gfx, cl.width, cl.height, "the replayed scene", error)) return Fail(error);
    wo.unthrottled = fast;
    return eng::sdl::RunWindow(replay.world(), gfx, wo);
  }
  eng::World world(seed);
  InstallAdNetworks(world);
  world.LoadSceneNow(scene);
  eng::StartClock::Mark("scene built");
  if (!CheckSceneArt(world, gfx, cl.width, cl.height, "scene \"" + scene + "\"", error)) return Fail(error);
  eng::StartClock::Mark("scene's art checked");
  return eng::sdl::RunWindow(world, gfx, wo);
}
