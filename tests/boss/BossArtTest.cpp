// The boss art that the catalogue names: every model's parts as the rig
// manifest lists them, the skin palettes, the background scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "boss/BossCatalogue.hpp"
#include "platform/render/Art.hpp"

namespace fs = std::filesystem;

namespace {
// Built from the source directory set at compile time, so the tests find the art whatever
// directory they run in.
const fs::path kArt = fs::path(DIGDUEL_SOURCE_DIR) / "assets" / "art";

// A missing file reads as an empty string and not as an error, so callers see it as bad content:
// the rig manifest would then fail as invalid JSON.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

nlohmann::json Rigs() {
  // The last argument turns exceptions off, so bad text gives a discarded value. The check is an
  // EXPECT because an ASSERT cannot be used in a function that returns a value; the test's own
  // look for "models" then stops it.
  nlohmann::json j = nlohmann::json::parse(Read(kArt / "boss" / "rigs.json"), nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << "boss/rigs.json is not valid JSON";
  return j;
}
}  // namespace

TEST(BossArt, EveryKindHasARigWhosePartsAreThere) {
  const nlohmann::json rigs = Rigs();
  // This must come before the indexing below, since a const JSON object does not add a missing key
  // and may not be indexed by one.
  ASSERT_TRUE(rigs.contains("models"));
  ASSERT_EQ(rigs["models"].size(), size_t(BossCatalogue::kKinds));
  for (int kind = 0; kind < BossCatalogue::kKinds; ++kind) {
    const std::string folder = BossCatalogue::ModelFolder(kind);
    // The manifest is keyed by the last segment of the model's folder, so renaming a folder means
    // renaming its entry too.
    const std::string name = fs::path(folder).filename().string();
    SCOPED_TRACE(folder);
    ASSERT_TRUE(rigs["models"].contains(name));
    std::map<std::string, nlohmann::json> parts;
    // Indexed by name first, so that a part may name a parent listed after it.
    for (const auto& p : rigs["models"][name]["parts"]) parts[p["name"].get<std::string>()] = p;
    // An ASSERT, because operator[] on this map would quietly insert an empty part for a missing
    // name.
    ASSERT_TRUE(parts.count("head")) << "the head flash and the flinch need a head";
    ASSERT_TRUE(parts.count("eyes"));
    for (const char* state : {"open", "hurt", "dizzy", "dead"})
      EXPECT_TRUE(parts["eyes"]["states"].contains(state)) << "eyes state " << state;
    int roots = 0;
    for (const auto& [partName, p] : parts) {
      SCOPED_TRACE(partName);
      // Every drawing of a part is checked, the resting one and the one of each state, since a
      // missing state file would otherwise show only when the boss enters that state.
      std::vector<std::string> files = {p["file"].get<std::string>()};
      if (p.contains("states"))
        for (const auto& [state, file] : p["states"].items()) files.push_back(file.get<std::string>());
      for (const std::string& file : files) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The slash keeps a folder whose name merely begins with the same letters from
        // passing.
        EXPECT_EQ(file.rfind(folder + "/", 0), 0u) << file << " lies outside the model's folder";
        EXPECT_TRUE(fs::is_regular_file(kArt / file)) << file << " is missing";
      }
      // A part without a parent is a root. Several are allowed, but a model needs at least one for
      // the rest to hang on.
      if (p["parent"].is_null()) {
        ++roots;
      } else {
        EXPECT_TRUE(parts.count(p["parent"].get<std::string>())) << "rides on " << p["parent"];
      }
      EXPECT_GT(p["size"][0].get<float>(), 0.f);
      EXPECT_GT(p["size"][1].get<float>(), 0.f);
      // A right twin mirrors its left part: same file, mirrored place.
      if (p.value("flipX", false)) {
        // The last letter is replaced by L, so a mirrored "armR" is looked up as "armL"; a
        // mirrored part must therefore have a left part of the same stem.
        const std::string left = partName.substr(0, partName.size() - 1) + "L";
        ASSERT_TRUE(parts.count(left)) << "twin of " << left;
        EXPECT_EQ(p["file"], parts[left]["file"]);
        // Mirroring negates x and keeps y: a left pivot of (-0.4, 0.2) goes with a right one of
        // (0.4, 0.2).
        EXPECT_FLOAT_EQ(p["pivot"][0].get<float>(), -parts[left]["pivot"][0].get<float>());
        EXPECT_FLOAT_EQ(p["pivot"][1].get<float>(), parts[left]["pivot"][1].get<float>());
      }
    }
    EXPECT_GE(roots, 1);
  }
}

TEST(BossArt, SkinPalettesRecolourTheSamePlaceholdersAndAllAreUsed) {
  // The palettes are shared by the whole process, so they are cleared before loading and again at
  // the end, to keep other tests from seeing them.
  eng::Art::Clear();
  std::string error;
  ASSERT_TRUE(eng::Art::LoadPalettes(Read(kArt / "palettes.json"), "palettes.json", &error)) << error;
  std::set<std::string> keys;
  for (int skin = 0; skin < BossCatalogue::kSkins; ++skin) {
    const eng::Palette* p = eng::Art::FindPalette(BossCatalogue::SkinPalette(skin));
    ASSERT_NE(p, nullptr) << BossCatalogue::SkinPalette(skin);
    std::set<std::string> these;
    for (const auto& [from, to] : p->colours) these.insert(from);
    // The first skin sets the reference. Comparing whole sets catches a placeholder that a later
    // skin lacks as well as one it adds.
    if (skin == 0) keys = these;
    EXPECT_EQ(these, keys) << BossCatalogue::SkinPalette(skin) << " recolours other placeholders";
  }
  // Joins all the boss drawings into one text, so a placeholder is accepted if at least one of
  // them uses it, whichever model that is.
  std::string all;
  for (const auto& e : fs::recursive_directory_iterator(kArt / "boss"))
    if (e.path().extension() == ".svg") all += Read(e.path());
  for (const std::string& k : keys) EXPECT_NE(all.find("#" + k), std::string::npos) << "#" << k << " is never drawn";
  eng::Art::Clear();
}

TEST(BossArt, ABackgroundSceneForEverySlot) {
  for (int slot = 0; slot < 16; ++slot) {
    char name[32];
    // The slot is padded to two digits, so the names run from back_00.svg to back_15.svg.
    std::snprintf(name, sizeof name, "back_%02d.svg", slot);
    EXPECT_TRUE(fs::is_regular_file(kArt / "boss" / "back" / name)) << name;
  }
}
