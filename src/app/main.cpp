#include <cstdio>

#include "platform/scene/World.hpp"

int main(int argc, char** argv) {
  std::printf("Dig Duel %s: the desktop front end is not built yet; running the headless engine for one second.\n",
              DIGDUEL_VERSION);
  eng::World world(1);
  world.StepSeconds(1.0);
  std::printf("ran %lld frames\n", (long long)world.clock.frameCount);
  return 0;
}
