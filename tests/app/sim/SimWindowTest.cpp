// digduel sim --window: the same replay ends in the same state in a window
// of any size and shape.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/sim/SimMain.hpp"
#include "platform/input/Screen.hpp"
#include "platform/scene/World.hpp"
#include "scenes/Scenes.hpp"

namespace {

std::string Sim(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  std::istringstream in;
  const int rc = SimMain(args, out, err, in);
  EXPECT_EQ(rc, 0) << err.str();
  return out.str();
}

TEST(SimWindow, ReplaysEndInTheSameStateInWindowsOfEveryShape) {
  if (!eng::World::HasScene("Game")) RegisterAllScenes();
  const std::string here = std::string(DIGDUEL_SOURCE_DIR) + "/tests/app/sim/";
  // Greedy fights with hammers, skill cubes and the boss's skills, and a
  // script of every skill, hammers and every attack of the boss.
  const char* replays[] = {"replays/greedy-level5-hammer.txt", "replays/greedy-level18.txt",
                           "replays/level18-skills-and-attacks.txt"};
  const char* windows[] = {"1080x2340", "1280x720", "800x800"};
  for (const char* r : replays) {
    SCOPED_TRACE(r);
    const std::string reference = Sim({"--replay", here + r, "--window", "540x960"});
    ASSERT_FALSE(reference.empty());
    for (const char* w : windows) EXPECT_EQ(Sim({"--replay", here + r, "--window", w}), reference) << w;
  }
  EXPECT_EQ(eng::Screen::size(), glm::vec2(1080.f, 1920.f)) << "each run gives the screen back";
}

}  // namespace
