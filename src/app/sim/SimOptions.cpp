/*
 * Turns the words after `sim` into one SimOptions value, or into a single message naming the first
 * problem found. Parse works in two passes: a loop reads and checks each word by itself, then the
 * checks after it judge combinations, since options may come in any order. ReadSeed, ReadWindow
 * and IsStartScene judge single values for the loop, while CheckLevel runs last on the finished
 * level and difficulty. MonsterIndex uses the same boss level list as CheckLevel, so both agree on
 * where difficulty counts.
 */
#include "app/sim/SimOptions.hpp"

#include <cstdint>

#include "app/InputText.hpp"
#include "app/sim/SimLimits.hpp"

namespace {

// The boss of each level, by catalogue index (red, yellow, blue variants of a
// kind are three indices in a row); boss levels hold red variants, and the
// chosen difficulty is added to them.
constexpr int kMonsterOfLevel[48] = {3,  4,  5,  0,  1,  9,  2,  4,  5,  2,  6,  5,  9,  5,  2,  12,
                                     13, 14, 15, 13, 14, 18, 6,  21, 22, 24, 7,  23, 24, 23, 27, 28,
                                     30, 29, 33, 29, 18, 27, 28, 36, 18, 28, 18, 19, 29, 39, 29, 42};
// The message in CheckLevel spells these twelve levels out by hand, so a change here must be made
// there too.
constexpr int kBossLevels[12] = {5, 10, 12, 18, 21, 25, 28, 32, 34, 39, 45, 47};

}  // namespace

// The match is exact, including case: "game" is refused. StartScenes() and the usage text list the
// same five names separately and must be kept in step.
bool SimOptions::IsStartScene(const std::string& name) {
  return name == "Map" || name == "Game" || name == "Shop" || name == "WinSceneNew" || name == "LoseDragon";
}

bool SimOptions::IsBossLevel(int level) {
  for (int b : kBossLevels)
    if (b == level) return true;
  return false;
}

// A level outside the table gives 0, which is also the real entry of level 3, so callers cannot
// read 0 as an error. Level 5 holds 9, so difficulty 2 gives 11; level 6 holds 2 and stays 2 at
// any difficulty. The difficulty's own range is not checked here.
int SimOptions::MonsterIndex(int level, int difficulty) {
  if (level < 0 || level > 47) return 0;
  return kMonsterOfLevel[level] + (IsBossLevel(level) ? difficulty : 0);
}

// On failure `rule` gets the middle part of a sentence, which Parse puts between "--seed needs"
// and the word found. Only a number that is too large is told the upper limit; `rule` is left
// alone on success.
bool SimOptions::ReadSeed(const std::string& word, uint64_t& seed, std::string& rule) {
  switch (InputText::Whole<uint64_t>(word, 0, UINT64_MAX, seed)) {
    case InputText::Read::Ok: return true;
    case InputText::Read::TooLarge: rule = "a whole number from 0 to " + std::to_string(UINT64_MAX); return false;
    default: rule = "a whole number, 0 or more"; return false;
  }
}

// The word is split at the first x of either case, so 800X600 reads as 800 by 600. A good width is
// stored before the height is looked at, so after false the outputs may be half changed; Parse
// then gives up its options altogether.
bool SimOptions::ReadWindow(const std::string& word, int& width, int& height) {
  const size_t x = word.find_first_of("xX");
  if (x == std::string::npos) return false;
  auto side = [](const std::string& t, int& out) {
    return !t.empty() && t[0] != '+' && t[0] != '-' && InputText::Whole(t, 64, 8192, out) == InputText::Read::Ok;
  };
  return side(word.substr(0, x), width) && side(word.substr(x + 1), height);
}

// Takes long long and reports the first rule broken, the level before the difficulty.
bool SimOptions::CheckLevel(long long level, long long difficulty, bool difficultyGiven, std::string& error) {
  if (level < 0 || level > 47) {
    error = "--level must be 0 to 47, found " + std::to_string(level);
    return false;
  }
  if (difficulty < 0 || difficulty > 2) {
    error = "--difficulty must be 0 to 2, found " + std::to_string(difficulty);
    return false;
  }
  // An explicit difficulty 0 passes on every level, so `--level 6 --difficulty 0` is fine while
  // `--level 6 --difficulty 1` is refused.
  if (difficultyGiven && difficulty != 0 && !IsBossLevel(level)) {
    error = "--difficulty is for boss levels (5, 10, 12, 18, 21, 25, 28, 32, 34, 39, 45, 47); level " +
            std::to_string(level) + " has only difficulty 0";
    return false;
  }
  return true;
}

// The ranges here are plain text, not built from SimLimits: a changed limit has to be edited here
// as well.
const char* SimOptions::Usage() {
  return "usage: digduel sim [options]\n"
         "  --scene NAME      start in Map, Game (the default), Shop, WinSceneNew or LoseDragon\n"
         "  --seed N          random seed, 0 to 18446744073709551615 (default 1)\n"
         "  --level N         level 0 to 47 (default 0), chosen as on the map\n"
         "  --difficulty K    0 to 2, on boss levels\n"
         "  --board FILE      start from the board in FILE; nothing further is generated\n"
         "  --script FILE     run the commands in FILE (- for standard input)\n"
         "  --bot greedy|random  play automatically until the level is won or lost, or --seconds pass\n"
         "  --bot campaign    play the levels in order from the map, through every scene, until --seconds pass\n"
         "  --seconds S       stop after S seconds of game time, 0 to 3600\n"
         "  --tutorial        show the level's picture tutorial at the start, as the game does\n"
         "  --invariants      check the game's invariants every frame; each fault is a line before the state\n"
         "  --rounds N        with --bot: play the level N times (1 to 100) through the scenes after it\n"
         "  --profile         time every logic step: the slowest and the 99th percentile, in ms, in the summary\n"
         "  --record FILE     write a replay of this run\n"
         "  --sound FILE      write the sound effects of this run, as the players played them, as a WAV file\n"
         "  --replay FILE     run a replay and print its final state\n"
         "  --data-dir DIR    save folder, made when missing (default: a new temporary folder removed at exit)\n"
         "  --window WxH      play in a window of W x H pixels, 64 to 8192 each (default: the 1080x1920\n"
         "                    reference screen); the game's rules never depend on it\n"
         "A run lasts at most one hour of game time.\n";
}

// When an option is repeated, the last value wins. On failure the partly filled options are
// dropped and only `error` is set.
std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  SimOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      // Help does not end the loop: a bad option after it still fails the whole command line.
      o.help = true;
      continue;
    }
    if (a == "--tutorial") {
      o.tutorial = true;
      continue;
    }
    if (a == "--invariants") {
      o.invariants = true;
      continue;
    }
    if (a == "--profile") {
      o.profile = true;
      continue;
    }
    // An option that takes a value must stand both here and in the chain below. Missing here, it
    // is refused as unknown; missing below, its value would be swallowed without a word.
    static const char* kWithValue[] = {"--seed",    "--level",  "--difficulty", "--board",    "--script", "--bot",
                                       "--seconds", "--record", "--replay",     "--data-dir", "--scene",  "--sound", "--rounds",
                                       "--window"};
    bool known = false;
    for (auto* k : kWithValue) known = known || a == k;
    if (!known) {
      error = "unknown option '" + InputText::Shown(a) + "' (see digduel sim --help)";
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = a + " needs a value";
      return std::nullopt;
    }
    // The next word is taken whatever it looks like, so `--board --bot` names a board file called
    // "--bot".
    const std::string& v = args[++i];
    const std::string shown = InputText::Shown(v);
    if (a == "--seed") {
      std::string rule;
      if (!ReadSeed(v, o.seed, rule)) {
        error = "--seed needs " + rule + ", found '" + shown + "'";
        return std::nullopt;
      }
      o.seedGiven = true;
    } else if (a == "--level" || a == "--difficulty") {
      long long n = 0;
      // This wide range only makes the cast to int fit. Level 99 passes here and is refused by
      // CheckLevel at the end, when both level and difficulty are known.
      if (InputText::Whole(v, -1000000LL, 1000000LL, n) != InputText::Read::Ok) {
        error = a + " needs a whole number, found '" + shown + "'";
        return std::nullopt;
      }
      if (a == "--level") {
        o.level = int(n);
        o.levelGiven = true;
      } else {
        o.difficulty = int(n);
        o.difficultyGiven = true;
      }
    } else if (a == "--rounds") {
      long long n = 0;
      if (InputText::Whole(v, 1LL, (long long)SimLimits::kRounds, n) != InputText::Read::Ok) {
        error = "--rounds needs a whole number from 1 to " + std::to_string(SimLimits::kRounds) + ", found '" +
                shown + "'";
        return std::nullopt;
      }
      o.rounds = int(n);
    } else if (a == "--window") {
      if (!ReadWindow(v, o.windowWidth, o.windowHeight)) {
        error = "--window needs a size WxH, each from 64 to 8192, found '" + shown + "'";
        return std::nullopt;
      }
    } else if (a == "--seconds") {
      switch (InputText::Number(v, 0, SimLimits::kSeconds, o.seconds)) {
        case InputText::Read::Ok: break;
        case InputText::Read::TooLarge:
          error = "--seconds may be at most " + std::to_string((long long)SimLimits::kSeconds) +
                  " (one hour of game time), found '" + shown + "'";
          return std::nullopt;
        default:
          error = "--seconds needs a number of seconds, 0 or more, found '" + shown + "'";
          return std::nullopt;
      }
    } else if (a == "--scene") {
      if (!IsStartScene(v)) {
        error = std::string("--scene is ") + StartScenes() + ", found '" + shown + "'";
        return std::nullopt;
      }
      o.scene = v;
      o.sceneGiven = true;
    } else if (a == "--bot") {
      if (v != "greedy" && v != "random" && v != "campaign") {
        error = "--bot is greedy, random or campaign, found '" + shown + "'";
        return std::nullopt;
      }
      o.bot = v;
    } else if (v.empty()) {
      // Every option left takes a name, and an empty name would look the same as the option not
      // being given in the checks below.
      error = a + " needs a file or folder name";
      return std::nullopt;
    } else if (a == "--board") {
      o.boardFile = v;
    } else if (a == "--script") {
      o.scriptFile = v;
    } else if (a == "--record") {
      o.recordFile = v;
    } else if (a == "--sound") {
      o.soundFile = v;
    } else if (a == "--replay") {
      o.replayFile = v;
    } else if (a == "--data-dir") {
      o.dataDir = v;
    }
  }
  // Help skips the combination checks, so it works beside options that do not go together.
  if (o.help) return o;
  if (!o.replayFile.empty()) {
    // Options without a Given flag are told by their defaults: seconds starts at -1 because 0 is a
    // valid value, and `--rounds 1` counts as not given.
    if (o.seedGiven || o.levelGiven || o.difficultyGiven || o.sceneGiven || !o.boardFile.empty() ||
        !o.scriptFile.empty() || !o.bot.empty() || !o.recordFile.empty() || !o.soundFile.empty() || o.seconds >= 0 ||
        o.tutorial || o.invariants || o.profile || o.rounds != 1) {
      error = "--replay takes its scene, seed, level, board, tutorial and inputs from the replay; only --data-dir and "
              "--window go with it";
      return std::nullopt;
    }
    return o;
  }
  if (!o.scriptFile.empty() && !o.bot.empty()) {
    error = "--script and --bot cannot be used together";
    return std::nullopt;
  }
  if (o.rounds != 1 && (o.bot.empty() || o.bot == "campaign")) {
    error = "--rounds goes with --bot greedy or --bot random";
    return std::nullopt;
  }
  // The campaign starts on the map unless told otherwise, and goes everywhere.
  if (o.bot == "campaign") {
    if (!o.boardFile.empty()) {
      error = "--board is for one fight: it does not go with --bot campaign";
      return std::nullopt;
    }
    // An explicit `--scene Game` is kept for the campaign; only the default is replaced.
    if (!o.sceneGiven) o.scene = "Map";
  } else if (o.scene != "Game" && (!o.bot.empty() || !o.boardFile.empty())) {
    // With both a bot and a board given, the message names the bot.
    error = std::string(o.bot.empty() ? "--board" : "--bot") + " is for the fight: it goes with --scene Game only";
    return std::nullopt;
  }
  if (!CheckLevel(o.level, o.difficulty, o.difficultyGiven, error)) return std::nullopt;
  return o;
}
