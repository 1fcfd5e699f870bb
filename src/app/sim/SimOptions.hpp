#pragma once
// The command line of `digduel sim`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SimOptions {
  uint64_t seed = 1;
  int level = 0;
  int difficulty = 0;
  std::string boardFile;
  std::string scriptFile;  // "-": standard input
  std::string bot;         // "", "greedy", "random" or "campaign"
  double seconds = -1;     // below 0: not given; at most SimLimits::kSeconds
  std::string recordFile;
  std::string soundFile;   // the run's sound effects as a WAV file
  std::string replayFile;
  std::string dataDir;
  std::string scene = "Game";  // the scene the run starts in
  bool help = false;
  bool tutorial = false;  // the level's picture tutorial shows, as in the game
  bool invariants = false;  // check the game's invariants every frame and report each fault
  bool profile = false;     // time every logic step; the slowest and the 99th percentile go into the summary
  int rounds = 1;           // with a bot: the level played this many times through the scenes
  // --window WxH: the run plays in a window of this size (its play area).
  int windowWidth = 1080, windowHeight = 1920;
  bool seedGiven = false, levelGiven = false, difficultyGiven = false, sceneGiven = false;

  // The scenes a run may start in: the map, the fight and the two after it.
  static bool IsStartScene(const std::string& name);
  static const char* StartScenes() { return "Map, Game, Shop, WinSceneNew or LoseDragon"; }

  // Reads the arguments after "sim". On failure returns nothing and sets error.
  static std::optional<SimOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();

  // The levels with a boss that offers three difficulties.
  static bool IsBossLevel(int level);
  // The boss's catalogue index for a level (and difficulty on a boss level).
  static int MonsterIndex(int level, int difficulty);
  // Checks a level and difficulty pair; sets error when it is not playable.
  static bool CheckLevel(long long level, long long difficulty, bool difficultyGiven, std::string& error);
  // A seed, 0 to 2^64 - 1, as both commands read it; false with the rule it
  // breaks ("a whole number, 0 or more") for the message.
  static bool ReadSeed(const std::string& word, uint64_t& seed, std::string& rule);
  // A window size WxH, each side 64 to 8192 pixels, written without signs.
  static bool ReadWindow(const std::string& word, int& width, int& height);
};
