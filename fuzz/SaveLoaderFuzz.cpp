// libFuzzer target of the save loader: each input is put through the loader
// as the common record's file and as the level record's; it must load, or be
// kept aside as unreadable and reported (tests/progress/SaveLoadCheck.hpp).
// A fault aborts with what went wrong.
//
//   build/fuzz/fuzz/fuzz_save_loader -runs=1000000 tests/progress/corpus
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/MainParameter.hpp"
#include "platform/scene/World.hpp"
#include "platform/storage/Storage.hpp"
#include "SaveLoadCheck.hpp"

namespace {

struct Setup {
  std::filesystem::path dir;
  std::unique_ptr<eng::World> world;
  WriteInfo* save = nullptr;
  GameStates common;
  GameLevelState level;

  Setup() {
    dir = std::filesystem::temp_directory_path() / ("digduel-fuzz-saves-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    eng::Storage::SetDataDir(dir.string());
    eng::Debug::SetEcho(false);
    world = std::make_unique<eng::World>(1);
    world->BeginBuild();
    world->CreateObject("MainParameter")->AddComponent<MainParameter>();
    save = world->CreateObject("WriteInfo")->AddComponent<WriteInfo>();
    world->EndBuild();
    common = save->game_Status;
    level = save->gameLevelStatus;
    eng::Debug::Take();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup s;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const saveload::Both b = saveload::LoadAsBoth(*s.save, s.dir, s.common, s.level, bytes);
  if (!b.fault.empty()) {
    std::fprintf(stderr, "save loader fault: %s\n", b.fault.c_str());
    std::abort();
  }
  return 0;
}
