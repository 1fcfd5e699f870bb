// digduel-sim: `digduel sim` alone, with neither window nor sound, for builds
// that have no SDL (the WebAssembly build that node runs). It takes the same
// options as `digduel sim`, with or without the word "sim" first.
#include <iostream>
#include <string>
#include <vector>

#include "app/sim/SimMain.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "sim") args.erase(args.begin());
  return SimMain(args, std::cout, std::cerr, std::cin);
}
