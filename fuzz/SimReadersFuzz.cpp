// libFuzzer target of the simulator's readers: an input's first byte chooses
// the board, script or replay reader and the rest is the file; it must be
// refused in one short line or run within its bound (tests/app/sim/ReaderCheck.hpp).
// A fault aborts with what went wrong.
//
//   build/fuzz/fuzz/fuzz_sim_readers -runs=1000000 -max_len=4096 tests/app/sim/corpus
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ReaderCheck.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "scenes/Scenes.hpp"

namespace {

struct Setup {
  std::filesystem::path dir;
  std::string board;

  Setup() {
    eng::Debug::SetEcho(false);
    RegisterAllScenes();
    dir = std::filesystem::temp_directory_path() / ("digduel-fuzz-readers-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    board = (dir / "pit.txt").string();
    std::ofstream(board) << "# a pit with a stone floor\ntop 2\n. . . @ . . .\nR R B B Y Y G\nS S S S S S S\n";
  }
  ~Setup() { std::filesystem::remove_all(dir); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup s;
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // One second of game time per input keeps the run fast; the bound checked
  // is the same rule as for an hour.
  const auto o = readercheck::Check(readercheck::ReaderOf(char(data[0])), text, 1, s.board, size % 2);
  eng::Debug::Take();
  if (!o.fault.empty()) {
    std::fprintf(stderr, "reader fault: %s\n", o.fault.c_str());
    std::abort();
  }
  return 0;
}
