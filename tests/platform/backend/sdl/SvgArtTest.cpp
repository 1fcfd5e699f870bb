// The art folder at start: files are read when first used, every other file
// is checked off the drawing thread, and pictures made ahead for a frame are
// the ones made on demand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/backend/sdl/SdlGraphics.hpp"
#include "platform/backend/sdl/SvgArt.hpp"
#include "platform/render/Art.hpp"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A small art folder: a bar with a placeholder colour and an element of its
// own, a round badge, one file that is not SVG, one that is not there.
class ArtFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("digduel_svgart_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "art" / "ui");
    Write("ui/bar.svg",
          "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
          "<rect width='40' height='20' fill='#ff00ff'/><circle id='dot' cx='30' cy='10' r='6' fill='#00ff00'/>"
          "</svg>");
    Write("badge.svg",
          "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
          "<circle cx='8' cy='8' r='7' fill='#2060c0' stroke='#ffffff'/></svg>");
    Write("ui/broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'");
    Art::Clear();
    Art::RegisterPalette("red", Palette{{{"#ff00ff", "#e8413c"}}});
  }
  void TearDown() override {
    Art::Clear();
    fs::remove_all(root);
  }
  void Write(const std::string& file, const std::string& text) { std::ofstream(root / "art" / file) << text; }
  std::string dir() const { return (root / "art").string(); }
  fs::path root;
};

}  // namespace

TEST_F(ArtFolder, PicturesMadeAheadAreTheOnesMadeOnDemand) {
  struct Case {
    SpriteRef sprite;
    glm::ivec2 size;
  };
  const Case cases[] = {
      {{"ui/bar", ""}, {80, 40}},   {{"ui/bar", "red"}, {80, 40}}, {{"ui/bar", "dot"}, {24, 24}},
      {{"badge", ""}, {33, 17}},    {{"badge", ""}, {5000, 7}},  // clamped as on demand
  };
  sdl::SvgArt ahead(dir()), plain(dir());
  std::vector<std::pair<SpriteRef, glm::ivec2>> wanted;
  for (const Case& c : cases) wanted.emplace_back(c.sprite, c.size);
  wanted.emplace_back(SpriteRef{"ui/bar", ""}, glm::ivec2(80, 40));  // asked twice, made once
  wanted.emplace_back(SpriteRef{"ui/broken", ""}, glm::ivec2(10, 10));
  ahead.RasteriseAhead(wanted);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite.art + "#" + c.sprite.variant);
    sdl::RgbaImage a, b;
    std::string err;
    ASSERT_TRUE(ahead.Rasterise(c.sprite, c.size.x, c.size.y, a, &err)) << err;
    ASSERT_TRUE(plain.Rasterise(c.sprite, c.size.x, c.size.y, b, &err)) << err;
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(a.h, b.h);
    EXPECT_TRUE(a.px == b.px);
    // Taken once: asked again, it is made again, the same.
    sdl::RgbaImage again;
    ASSERT_TRUE(ahead.Rasterise(c.sprite, c.size.x, c.size.y, again, &err)) << err;
    EXPECT_TRUE(again.px == b.px);
  }
  // A bad file asked ahead is still named when it is drawn.
  sdl::RgbaImage none;
  std::string err;
  EXPECT_FALSE(ahead.Rasterise({"ui/broken", ""}, 10, 10, none, &err));
  EXPECT_NE(err.find("ui/broken.svg"), std::string::npos) << err;
  ahead.RasteriseAhead({{SpriteRef{"badge", ""}, glm::ivec2(9, 9)}});
  ahead.DropAhead();
  EXPECT_TRUE(ahead.Rasterise({"badge", ""}, 9, 9, none, &err)) << err;
}

TEST_F(ArtFolder, FilesAreReadWhenUsedAndEveryOtherIsCheckedLater) {
  std::vector<std::string> problems;
  {
    sdl::SdlGraphics g;
    std::string err;
    ASSERT_TRUE(g.Init(root.string(), &err)) << err;
    EXPECT_FALSE(g.AllArtChecked(false, problems)) << "nothing checks the whole folder until the first frame is out";
    // A size is read from its file when first asked for.
    ASSERT_EQ(Art::NativeSize("ui/bar.svg"), std::optional<glm::vec2>(glm::vec2(40.f, 20.f)));
    EXPECT_EQ(Art::NativeSize("ui/broken.svg"), std::nullopt);
    EXPECT_EQ(Art::NativeSize("ui/none.svg"), std::nullopt);

    g.FirstFrameDone();
    ASSERT_TRUE(g.AllArtChecked(true, problems));
    // The broken file was met already (its size was asked for): a draw that
    // uses it names it, the check does not name it again.
    EXPECT_TRUE(problems.empty()) << problems[0];
  }
  Write("late.svg", "not svg at all");
  {
    sdl::SdlGraphics g;
    std::string err;
    ASSERT_TRUE(g.Init(root.string(), &err)) << err;
    g.FirstFrameDone();
    ASSERT_TRUE(g.AllArtChecked(true, problems));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find((root / "art" / "late.svg").string() + " is not a valid SVG"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find((root / "art" / "ui" / "broken.svg").string() + " is not a valid SVG"),
              std::string::npos)
        << problems[1];
    EXPECT_TRUE(g.AllArtChecked(true, problems)) << "told once";
    EXPECT_EQ(problems.size(), 2u);
  }
  // Without the back end nothing reads files: a size never read is not known.
  EXPECT_EQ(Art::NativeSize("badge.svg"), std::nullopt);
  // A second back end that comes and goes leaves the first one reading.
  sdl::SdlGraphics outer;
  std::string err;
  ASSERT_TRUE(outer.Init(root.string(), &err)) << err;
  {
    sdl::SdlGraphics inner;
    ASSERT_TRUE(inner.Init(root.string(), &err)) << err;
  }
  EXPECT_EQ(Art::NativeSize("badge.svg"), std::optional<glm::vec2>(glm::vec2(16.f, 16.f)));
}
