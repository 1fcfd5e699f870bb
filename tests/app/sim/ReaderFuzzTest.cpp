// A seeded mutation test of the board, script and replay readers, through
// the whole simulator: every input, however mangled, ends within its bound
// with exit 0 or 2, and a refusal is one short, printable line.
//
// DIGDUEL_FUZZ_INPUTS (inputs per shard, default 125), DIGDUEL_FUZZ_SEED
// (default 1) and DIGDUEL_FUZZ_SECONDS (the game time a board or script input
// may run, and the longest replay run whole; default 2) choose the run;
// tools/fuzz-readers runs it long.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/InputText.hpp"
#include "app/sim/Replay.hpp"
#include "app/sim/SimLimits.hpp"
#include "app/sim/SimMain.hpp"
#include "ReaderCheck.hpp"
#include "platform/scene/World.hpp"
#include "scenes/Scenes.hpp"

namespace {

using readercheck::kReaderNames;
using readercheck::Reader;

// An unset variable, or a value that InputText::Whole does not report as Ok for lo to hi, quietly
// gives the fallback, so a mistyped setting runs the default instead of failing. The null test
// comes first because std::getenv returns null for an unset name.
long long EnvNumber(const char* name, long long fallback, long long lo, long long hi) {
  const char* v = std::getenv(name);
  long long n = 0;
  if (!v || InputText::Whole<long long>(v, lo, hi, n) != InputText::Read::Ok) return fallback;
  return n;
}

// The first board is also the pit.txt that both tests below write out and hand to Check, so it has
// to stay a readable board.
const std::vector<std::string> kBoards = {
    "# a pit with a stone floor\ntop 2\n. . . @ . . .\nR R B B Y Y G\nS S S S S S S\n",
    "top 4\n. . . @ . . .\nR Y B G S C H\n0 1 2 3 r y b\ng s c . . S .\nS S S S S S S\n",
    "top -3\n@ . . . . . .\nR R R R R R R\nb b b b b b b   # locked\nS S S S S S S\n",
};

const std::vector<std::string> kScripts = {
    "start\nframes 20\ncell -3 2\nwait 0.5\nkey left\ndump\ntap 0 1.5\nframes 30\ndump\n",
    "# dig down\nstart\nwait 0.25\nkey down\nwait 1\nkey right\ncell 1 1\nwait 0.5\ndump\n",
};

// A run counts 60 frames to the second (3600 s is 216000 frames), so the ends at 120 and 90 both
// fit in the default bound of 2 seconds. The first header carries the first board of kBoards in
// the one-line form.
const std::vector<std::string> kReplays = {
    "digduel-replay 1 seed 3 level 0 difficulty 0 board 2:...@.../RRBBYYG/SSSSSSS\n"
    "1 start\n20 tap -3 1.5\n40 key down\n60 key left\nend 120\n",
    "digduel-replay 1 seed 7 level 5 difficulty 2\n1 start\n31 tap 0 6.5\n52 key down\nend 90\n",
};

// Words that sit on or just past the edge of some range, and words that are
// not numbers at all.
const std::vector<std::string> kEdges = {
    "0", "-0", "1", "-1", "2", "7", "47", "48", "60", "3600", "3600.0001", "3601", "7200", "216000", "216001",
    "100000", "100001", "-100000", "-100001", "4194304", "8388608", "16777216", "33554432", "-16777216",
    "-33554432", "2147483647", "-2147483648", "4294967296", "9223372036854775807", "-9223372036854775808",
    "9223372036854775808", "18446744073709551615", "18446744073709551616", "1e308", "-1e308", "1e-308", "1e999",
    "nan", "inf", "-inf", "0x10", "+", "-", "1.5", "-0.5", "1e6", "1000000", "1000001", ".", "@", "#", "top",
    "start", "tap", "cell", "key", "left", "down", "wait", "frames", "dump", "end", "seed", "level",
    "difficulty", "board", "digduel-replay", "R", "S", "r", "H", "0:...@...", "9:.../@",
};

// Makes damaged copies of readable inputs. Every choice comes from the one generator, so an input
// depends on all the draws before it: input 40 of a shard can be made again only by making inputs
// 0 to 39 first, with the same corpus.
class Mutator {
 public:
  explicit Mutator(uint64_t seed) : rng_(seed) {}

  // With keepHead, half of the time the first line stays as it is (a
  // replay's header, which nearly every change breaks).
  std::string Mutate(std::string text, const std::vector<std::string>& others, bool keepHead) {
    if (keepHead && Below(2)) {
      // Without a newline, find gives npos and the + 1 wraps to 0, so the kept head is empty and
      // the whole text is mutated. The inner call passes false, so it goes no deeper than this.
      const size_t nl = text.find('\n') + 1;
      return text.substr(0, nl) + Mutate(text.substr(nl), others, false);
    }
    // Mostly one change, so that many inputs still read and run.
    const uint64_t roll = Below(20);
    // Rolls 0 to 11 (60%) make one change, 12 to 16 (25%) two, and 17 to 19 (15%) three to five.
    const int steps = roll < 12 ? 1 : roll < 17 ? 2 : 3 + int(Below(3));
    for (int i = 0; i < steps; ++i) Step(text, others);
    return text;
  }

 private:
  // Gives 0 to n - 1, and 0 for n = 0 without a division by zero.
  uint64_t Below(uint64_t n) { return n ? rng_() % n : 0; }

  // The spans of the words in the text.
  static std::vector<std::pair<size_t, size_t>> Words(const std::string& t) {
    // Each pair is an offset and a length into t, so that a caller can replace a word in place;
    // the spans go stale once the text changes. Comments get no special care, so their words are
    // picked too.
    std::vector<std::pair<size_t, size_t>> out;
    size_t i = 0;
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (i < t.size()) {
      while (i < t.size() && space(t[i])) ++i;
      const size_t start = i;
      while (i < t.size() && !space(t[i])) ++i;
      // Trailing space leaves start at the end of the text with nothing after it; the test keeps
      // that empty span out.
      if (i > start) out.push_back({start, i - start});
    }
    return out;
  }

  // A final newline adds no empty line: "a" and "a\n" both give one line. JoinLines ends each line
  // with a newline, so passing through both also completes a last line that lacked one.
  static std::vector<std::string> SplitLines(const std::string& t) {
    std::vector<std::string> out;
    std::istringstream in(t);
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
  }

  static std::string JoinLines(const std::vector<std::string>& lines) {
    std::string t;
    for (const auto& l : lines) t += l + "\n";
    return t;
  }

  std::string RandomWord() {
    switch (Below(4)) {
      // The shift spreads the sizes: by 0 the full 64 bits stay, by 63 only 0 or -1 is left.
      case 0: return std::to_string(int64_t(rng_()) >> Below(64));
      case 1: return std::to_string(double(int64_t(rng_() % 2000000) - 1000000) / double(1 + Below(1000)));
      // One printable character, '!' to '~', repeated 1 to 3000 times, to try very long words.
      case 2: return std::string(1 + Below(3000), char(33 + Below(94)));
      default: return kEdges[Below(kEdges.size())];
    }
  }

  // Makes one change in place. Of the twelve equal draws, three replace a word, two nudge a number
  // and the other seven each have their own change. A change may leave the text as it was, for
  // example when there is no word or number to pick.
  void Step(std::string& t, const std::vector<std::string>& others) {
    auto words = Words(t);
    switch (Below(12)) {
      case 10:
      case 11: {
        // A number nudged: still a number, often still in range.
        std::vector<std::pair<size_t, size_t>> numbers;
        for (auto w : words) {
          double v = 0;
          // The bounds leave room for the nudges: even 1e300 * 1000 is a finite double.
          if (InputText::Number(t.substr(w.first, w.second), -1e300, 1e300, v) == InputText::Read::Ok) numbers.push_back(w);
        }
        if (numbers.empty()) break;
        auto [at, len] = numbers[Below(numbers.size())];
        double v = 0;
        InputText::Number(t.substr(at, len), -1e300, 1e300, v);
        const double nudged[] = {v + 1, v - 1, v * 2, -v, v / 2, v + 0.5, v * 1000, v + double(Below(100))};
        const double n = nudged[Below(8)];
        // A whole result is written without a decimal point, so that "top 2" can become "top 3"
        // and not "top 3.000000", which would no longer be a whole number in form. The 1e18 limit
        // keeps the cast inside the range of long long.
        t.replace(at, len, n == std::floor(n) && std::abs(n) < 1e18 ? std::to_string((long long)n) : std::to_string(n));
        break;
      }
      case 0:
      case 1:
      case 2:
        if (!words.empty()) {
          auto [at, len] = words[Below(words.size())];
          t.replace(at, len, RandomWord());
        }
        break;
      case 3:
        if (!words.empty()) {
          auto [at, len] = words[Below(words.size())];
          // The space on both sides stays, so a board row ends up one cell short and a command one
          // argument short.
          t.erase(at, len);
        }
        break;
      case 4: {
        auto lines = SplitLines(t);
        if (lines.empty()) break;
        // The two may be the same line; a swap then changes nothing, and the insert doubles the
        // line.
        const size_t a = Below(lines.size()), b = Below(lines.size());
        switch (Below(3)) {
          case 0: lines.insert(lines.begin() + long(a), lines[b]); break;
          case 1: lines.erase(lines.begin() + long(a)); break;
          default: std::swap(lines[a], lines[b]); break;
        }
        t = JoinLines(lines);
        break;
      }
      // Any byte can go in, zero and newline included, and the + 1 lets it land after the last
      // character.
      case 5: t.insert(t.begin() + long(Below(t.size() + 1)), char(Below(256))); break;
      case 6:
        if (!t.empty()) t[Below(t.size())] ^= char(1u << Below(8));
        break;
      case 7: t.resize(Below(t.size() + 1)); break;
      case 8: {
        const size_t at = Below(t.size() + 1);
        t.insert(at, (Below(2) ? " " : "\n") + kEdges[Below(kEdges.size())] + " ");
        break;
      }
      default: {
        // A line of another input, put in anywhere.
        auto from = SplitLines(others[Below(others.size())]);
        auto lines = SplitLines(t);
        if (from.empty()) break;
        // The + 1 allows the end as a place, and makes 0 the only choice when t has no lines. The
        // line may also come from the very input being mutated, since others is the whole corpus.
        lines.insert(lines.begin() + long(Below(lines.size() + 1)), from[Below(from.size())]);
        t = JoinLines(lines);
        break;
      }
    }
  }

  std::mt19937_64 rng_;
};

class ReaderFuzz : public ::testing::TestWithParam<std::tuple<Reader, int>> {
 protected:
  void SetUp() override {
    if (!eng::World::HasScene("Game")) RegisterAllScenes();
    // The process id keeps shards that run as separate processes apart. Within one process the
    // tests run in turn and TearDown removes the directory, so two readers can use the same shard
    // number.
    dir_ = std::filesystem::temp_directory_path() /
           ("digduel-fuzz-" + std::to_string(::getpid()) + "-" + std::to_string(std::get<1>(GetParam())));
    std::filesystem::create_directories(dir_);
    board_ = (dir_ / "pit.txt").string();
    // The unnamed stream is closed at the end of this statement, so the board is fully written
    // before a test reads it.
    std::ofstream(board_) << kBoards[0];
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
  std::string board_;
};

TEST_P(ReaderFuzz, EveryInputEndsWithinItsBound) {
  const auto [reader, shard] = GetParam();
  const long long count = EnvNumber("DIGDUEL_FUZZ_INPUTS", 125, 0, 100000000);
  const long long seed = EnvNumber("DIGDUEL_FUZZ_SEED", 1, 0, INT64_MAX);
  const long long seconds = EnvNumber("DIGDUEL_FUZZ_SECONDS", 2, 1, (long long)SimLimits::kSeconds);
  const auto& corpus = reader == Reader::Board ? kBoards : reader == Reader::Script ? kScripts : kReplays;
  // Reader and shard are mixed in so that one seed gives the shards different streams; the two
  // 32-bit words generated below fill the 64-bit mutator seed.
  std::seed_seq seq{uint64_t(seed), uint64_t(reader), uint64_t(shard)};
  uint64_t mutatorSeed = 0;
  seq.generate(reinterpret_cast<uint32_t*>(&mutatorSeed), reinterpret_cast<uint32_t*>(&mutatorSeed) + 2);
  Mutator mutator(mutatorSeed);

  int refused = 0, ran = 0;
  for (long long i = 0; i < count; ++i) {
    const std::string input = mutator.Mutate(corpus[size_t(i) % corpus.size()], corpus, reader == Reader::Replay);
    const auto o = readercheck::Check(reader, input, seconds, board_, i % 2);
    // Stops at the first fault. The seed and index in the message, with the test's own name for
    // reader and shard, are what it takes to reach the input again.
    ASSERT_EQ(o.fault, "") << "seed " << seed << ", input " << i << ": " << InputText::Shown(input, 600);
    refused += o.kind == readercheck::Outcome::Refused;
    ran += o.kind == readercheck::Outcome::Ran;
  }
  // The mutations reach both sides: some inputs still read, some are refused.
  std::printf("%d inputs refused, %d run\n", refused, ran);
  // A short run may miss one side by chance, and a count of 0 would miss both, so only runs of 100
  // or more are held to this.
  if (count >= 100) {
    EXPECT_GT(refused, 0);
    EXPECT_GT(ran, 0);
  }
}

// The libFuzzer target's committed corpus, and what it found, replayed: the
// first byte of a file chooses the reader ('B' board, 'S' script, 'R' replay).
TEST(ReaderCorpus, EveryFileEndsWithinItsBound) {
  if (!eng::World::HasScene("Game")) RegisterAllScenes();
  const auto corpus = std::filesystem::path(DIGDUEL_SOURCE_DIR) / "tests/app/sim/corpus";
  const auto dir = std::filesystem::temp_directory_path() / ("digduel-corpus-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string board = (dir / "pit.txt").string();
  std::ofstream(board) << kBoards[0];
  int files = 0;
  std::set<int> readers;
  for (const auto& e : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(e.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Must come before bytes[0] is used to choose the reader.
    ASSERT_FALSE(bytes.empty()) << e.path().filename();
    const auto reader = readercheck::ReaderOf(bytes[0]);
    readers.insert(int(reader));
    // The last argument comes from the file's size, so a file gets the same value whatever order
    // the directory is listed in.
    const auto o = readercheck::Check(reader, bytes.substr(1), 2, board, bytes.size() % 2);
    EXPECT_EQ(o.fault, "") << e.path().filename();
    ++files;
  }
  std::filesystem::remove_all(dir);
  EXPECT_EQ(readers.size(), 3u) << "the corpus holds boards, scripts and replays";
}

std::string ShardName(const ::testing::TestParamInfo<ReaderFuzz::ParamType>& info) {
  return std::string(kReaderNames[int(std::get<0>(info.param))]) + std::to_string(std::get<1>(info.param));
}

// Three readers times shards 0 to 7 (Range leaves out the 8) make 24 tests; at the default 125
// inputs that is 1000 inputs for each reader.
INSTANTIATE_TEST_SUITE_P(Readers, ReaderFuzz,
                         ::testing::Combine(::testing::Values(Reader::Board, Reader::Script, Reader::Replay),
                                            ::testing::Range(0, 8)),
                         ShardName);

}  // namespace
