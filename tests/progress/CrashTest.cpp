// A game killed at any moment while it saves leaves both files whole: each
// time, the old one or the new one, and never an older one than was seen.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>

#include <nlohmann/json.hpp>

#include "SaveFixture.hpp"

using namespace savetest;

namespace {

class CrashTest : public SaveFixture {
 protected:
  // The child: loads the saves, says it is ready, then saves both files
  // without end, one coin and one score point more each time.
  [[noreturn]] void SaveForEver(int ready) {
    eng::World w(1);
    w.BeginBuild();
    w.CreateObject("MainParameter")->AddComponent<MainParameter>();
    WriteInfo* s = w.CreateObject("WriteInfo")->AddComponent<WriteInfo>();
    w.EndBuild();
    const char ok = s->playerNotices().empty() ? 'R' : 'U';
    (void)!::write(ready, &ok, 1);
    for (;;) {
      s->CoinAdd(1);
      s->game_Status.maxScore = s->gameLevelStatus.coinNum;
      s->Save_Game_Common();
      eng::Debug::Take();
    }
  }

  // The file as the loader sees it: a byte-order mark and one whole record.
  template <class R>
  ::testing::AssertionResult Whole(const std::string& name, R& out) {
    const std::string bytes = Read(name);
    if (bytes.rfind(kBom, 0) != 0) return ::testing::AssertionFailure() << name << " lacks its mark: " << bytes;
    nlohmann::json j = nlohmann::json::parse(bytes.substr(3), nullptr, false);
    std::string error;
    if (j.is_discarded() || !savejson::FromJson(j, out, error))
      return ::testing::AssertionFailure() << name << " does not load (" << error << "): " << bytes;
    return ::testing::AssertionSuccess();
  }
};

TEST_F(CrashTest, AKillAtAnyMomentOfASaveLeavesWholeFilesThatLoad) {
  std::mt19937 random(14);
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  // A thousand kills take about ten seconds here; the deadline only guards a
  // machine gone badly wrong.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  int kills = 0, midWrite = 0;
  int32_t lastCoins = 0, lastScore = 0;
  for (; kills < 1000 && std::chrono::steady_clock::now() < deadline; ++kills) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveForEver(pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    char ready = 0;
    ASSERT_EQ(::read(pipeEnds[0], &ready, 1), 1);
    ::close(pipeEnds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(ready, 'R') << "the child found a file it could not read after kill " << kills;

    for (const std::string& f : Files())
      if (f.find(".tmp.") != std::string::npos) ++midWrite;
    GameLevelState level;
    GameStates common;
    ASSERT_TRUE(Whole("GameLevelFile.json", level)) << "after kill " << kills;
    ASSERT_TRUE(Whole("GameFile.json", common)) << "after kill " << kills;
    EXPECT_GE(level.coinNum, lastCoins) << "never older than before";
    EXPECT_GE(common.maxScore, lastScore);
    lastCoins = level.coinNum;
    lastScore = common.maxScore;
  }
  EXPECT_EQ(kills, 1000) << "the deadline came first";
  EXPECT_GT(midWrite, 0) << "some kills landed in the middle of a write";
  EXPECT_GT(lastCoins, 0);

  WriteInfo& w = Start();
  EXPECT_TRUE(w.playerNotices().empty());
  EXPECT_EQ(w.gameLevelStatus.coinNum, lastCoins);
  for (const std::string& f : Files()) EXPECT_EQ(f.find(".tmp."), std::string::npos) << "left by a dead writer: " << f;
  std::printf("%d kills, %d in the middle of a write, %d coins saved\n", kills, midWrite, lastCoins);
}

}  // namespace
