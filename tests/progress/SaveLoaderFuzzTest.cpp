// The save loader against mangled files: the committed corpus, replayed with
// the outcome each file's name states, and a seeded mutation of it. Every
// input, as either record's file, loads or is kept aside as unreadable and
// reported; nothing else (SaveLoadCheck.hpp holds the rule).
//
// DIGDUEL_FUZZ_INPUTS (inputs per shard, default 500), DIGDUEL_FUZZ_SEED
// (default 1) choose the run; tools/fuzz-saves runs it long.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "SaveFixture.hpp"
#include "SaveLoadCheck.hpp"

using namespace savetest;
using nlohmann::ordered_json;

namespace {

const fs::path kCorpus = fs::path(DIGDUEL_SOURCE_DIR) / "tests/progress/corpus";

long long EnvNumber(const char* name, long long fallback, long long lo, long long hi) {
  const char* v = std::getenv(name);
  char* end = nullptr;
  const long long n = v ? std::strtoll(v, &end, 10) : 0;
  return v && *v && *end == '\0' && n >= lo && n <= hi ? n : fallback;
}

// The input as printable text, cut short.
std::string Shown(const std::string& s) {
  std::string out;
  for (unsigned char c : s.substr(0, 600)) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += c >= 0x20 && c < 0x7F ? std::string(1, char(c)) : hex;
  }
  return out + (s.size() > 600 ? "..." : "");
}

std::vector<std::pair<std::string, std::string>> CorpusFiles() {
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& e : fs::directory_iterator(kCorpus)) out.push_back({e.path().filename().string(), saveload::ReadBytes(e.path())});
  std::sort(out.begin(), out.end());
  return out;
}

// JSON values on or past the edge of what some key may hold, and of the wrong type.
const std::vector<std::string> kEdges = {
    "0", "-0", "1", "-1", "2", "3", "47", "48", "-2", "2147483647", "-2147483648", "2147483648", "-2147483649",
    "9223372036854775807", "-9223372036854775808", "9223372036854775808", "18446744073709551615",
    "18446744073709551616", "1e308", "1e999", "-1e999", "1.0", "1.5", "-0.0", "0.0", "1e2", "true", "false",
    "null", "\"\"", "\"0\"", "\"true\"", "[]", "{}", "[true]", "[0]", "[[]]", "{\"a\":1}", "\"\\u0000\"",
    "\"\\ud800\"", "\"\\uDFFF\\uD800\"", "\"\xC3\x28\"", "\"\xF4\x90\x80\x80\"", "NaN", "Infinity", "00", "+1",
    "0x10", ".5", "1.", "1e", "tru", "nul", "\"", "[", "{", "]", "}", ",", ":"};

class SaveMutator {
 public:
  explicit SaveMutator(uint64_t seed) : rng_(seed) {}

  std::string Mutate(const std::string& seed) {
    std::string body = seed.rfind(kBom, 0) == 0 ? seed.substr(kBom.size()) : seed;
    bool bom = seed.size() != body.size();
    // Mostly one change, so that many inputs still load.
    const uint64_t roll = Below(20);
    const int steps = roll < 12 ? 1 : roll < 17 ? 2 : 3 + int(Below(4));
    for (int i = 0; i < steps; ++i) {
      if (Below(8) == 0)
        bom = !bom;
      else if (Below(2))
        Structured(body);
      else
        Bytes(body);
    }
    return (bom ? kBom : "") + body;
  }

 private:
  uint64_t Below(uint64_t n) { return n ? rng_() % n : 0; }
  const std::string& Edge() { return kEdges[Below(kEdges.size())]; }

  // A change to the parsed record, written back out.
  void Structured(std::string& body) {
    ordered_json j = ordered_json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object() || j.empty()) return Bytes(body);
    auto it = j.begin();
    std::advance(it, long(Below(j.size())));
    ordered_json& v = it.value();
    auto edge = [&] { return ordered_json::parse(Edge(), nullptr, false); };
    switch (Below(9)) {
      case 0: j.erase(it); break;
      case 1: if (auto e = edge(); !e.is_discarded()) v = e; break;
      case 2:
        if (v.is_array() && !v.empty())
          if (auto e = edge(); !e.is_discarded()) v[Below(v.size())] = e;
        break;
      case 3: if (v.is_array() && !v.empty()) v.erase(Below(v.size())); break;
      case 4: if (v.is_array()) v.push_back(v.empty() ? ordered_json(false) : v[0]); break;
      case 5: j["someLaterKey" + std::to_string(Below(3))] = edge().is_discarded() ? ordered_json(1) : edge(); break;
      case 6: v = ordered_json::array({v}); break;
      case 7:
        // A nudged number, often still in range.
        if (v.is_number_integer()) {
          // Held inside int64 (a nudge past its edge would overflow).
          const int64_t n = v.get<int64_t>(), d = int64_t(Below(5)) - 2;
          v = (d > 0 && n > INT64_MAX - d) || (d < 0 && n < INT64_MIN - d) ? n : n + d;
        } else if (v.is_array() && !v.empty() && v[0].is_number_integer()) {
          v[Below(v.size())] = int64_t(Below(6)) - 2;
        } else if (v.is_boolean()) {
          v = !v.get<bool>();
        }
        break;
      default: j = ordered_json::array({j}); break;
    }
    body = Below(4) ? j.dump() : j.dump(int(Below(3)));
  }

  // A change to the bytes.
  void Bytes(std::string& t) {
    const size_t at = Below(t.size() + 1);
    switch (Below(10)) {
      case 0: t.insert(t.begin() + long(at), char(Below(256))); break;
      case 1: if (!t.empty()) t[Below(t.size())] ^= char(1u << Below(8)); break;
      case 2: t.resize(Below(t.size() + 1)); break;
      case 3: t.erase(at, 1 + Below(40)); break;
      case 4: t.insert(at, Edge()); break;
      case 5: t.insert(at, Below(2) ? "\n" : "\r\n"); break;
      case 6: {
        // Deep nesting, past anything a parser should recurse through.
        const size_t n = 1 + Below(Below(4) ? 200 : 20000);
        t.insert(at, std::string(n, Below(2) ? '[' : '{'));
        break;
      }
      case 7: t.insert(at, t.substr(Below(t.size() + 1), Below(200))); break;
      case 8: t.insert(at, Below(2) ? kBom : std::string(1 + Below(3), Below(2) ? ' ' : '\0')); break;
      default: {
        // A key written twice.
        const size_t q = t.find("\":");
        if (q != std::string::npos) t.insert(t.size() > 1 ? t.size() - 1 : 0, ",\"coinNum\":" + Edge());
        break;
      }
    }
  }

  std::mt19937_64 rng_;
};

class SaveLoaderFuzz : public SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    WriteInfo& w = Start();
    common = w.game_Status;
    level = w.gameLevelStatus;
  }
  saveload::Both Load(const std::string& bytes) { return saveload::LoadAsBoth(*save, dir, common, level, bytes); }

  GameStates common;
  GameLevelState level;
};

// A file named common-* loads as the common record only, level-* as the level
// record only, bad-* as neither.
TEST_F(SaveLoaderFuzz, TheCorpusLoadsOrIsKeptAsEachNameSays) {
  const auto files = CorpusFiles();
  ASSERT_FALSE(files.empty());
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    const bool common = name.rfind("common-", 0) == 0, level = name.rfind("level-", 0) == 0;
    ASSERT_TRUE(common || level || name.rfind("bad-", 0) == 0) << "a corpus name starts common-, level- or bad-";
    const saveload::Both b = Load(bytes);
    EXPECT_EQ(b.fault, "");
    EXPECT_EQ(b.common, common);
    EXPECT_EQ(b.level, level);
  }
}

class SaveLoaderMutation : public SaveLoaderFuzz, public ::testing::WithParamInterface<int> {};

TEST_P(SaveLoaderMutation, EveryInputLoadsOrIsKeptAndReported) {
  const long long count = EnvNumber("DIGDUEL_FUZZ_INPUTS", 500, 0, 100000000);
  const long long seed = EnvNumber("DIGDUEL_FUZZ_SEED", 1, 0, INT64_MAX);
  std::seed_seq seq{uint64_t(seed), uint64_t(GetParam())};
  uint64_t mutatorSeed = 0;
  seq.generate(reinterpret_cast<uint32_t*>(&mutatorSeed), reinterpret_cast<uint32_t*>(&mutatorSeed) + 2);
  SaveMutator mutator(mutatorSeed);
  std::vector<std::string> seeds;
  // The files that load, so that one change often leaves one that still does.
  for (const auto& [name, bytes] : CorpusFiles())
    if (name.rfind("bad-", 0) != 0) seeds.push_back(bytes);
  seeds.push_back(FirstRunCommon());
  seeds.push_back(kBom + FirstRunLevel());

  long long loaded = 0, refused = 0;
  for (long long i = 0; i < count; ++i) {
    const std::string input = mutator.Mutate(seeds[size_t(i) % seeds.size()]);
    const saveload::Both b = Load(input);
    ASSERT_EQ(b.fault, "") << "seed " << seed << ", shard " << GetParam() << ", input " << i << ": "
                           << Shown(input);
    loaded += b.common + b.level;
    refused += !b.common + !b.level;
  }
  std::printf("%lld inputs: %lld loads, %lld refusals\n", count, loaded, refused);
  // The mutations reach both sides.
  if (count >= 100) {
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, SaveLoaderMutation, ::testing::Range(0, 6));

}  // namespace
