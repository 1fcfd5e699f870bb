/*
 * Locates the assets folder and ties the art and the font together for the surfaces that draw with
 * them. Init must run first, because the other methods use the art_ it creates. For a first frame
 * the calls pass a draw list to CheckArt and PrepareFirstFrame, and FirstFrameDone follows once it
 * is drawn. While the object lives, Art's global size reader points into its art_, and the
 * destructor undoes that.
 */
#include "platform/backend/sdl/SdlGraphics.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/render/Art.hpp"
#include "platform/time/StartClock.hpp"

namespace eng::sdl {

namespace fs = std::filesystem;

std::string FindAssetsDir(const std::string& exe, std::string* error) {
  std::vector<fs::path> tried;
  // Notes each candidate for the error message. The error_code overload makes an unreadable path
  // count as a miss instead of throwing.
  auto ok = [&](const fs::path& p) {
    tried.push_back(p);
    std::error_code ec;
    return fs::is_directory(p / "art", ec);
  };
  // A folder named by the environment is final: if it has no art, the search fails here rather
  // than quietly using other assets.
  if (const char* env = std::getenv("DIGDUEL_ASSETS_DIR"); env && *env) {
    if (ok(env)) return env;
    if (error) *error = std::string("DIGDUEL_ASSETS_DIR=") + env + " has no art folder";
    return {};
  }
  std::error_code ec;
  fs::path exeDir = fs::weakly_canonical(fs::path(exe), ec).parent_path();
  // With an empty exe, exeDir would say nothing about where the program is, so both places beside
  // it are skipped.
  if (!exe.empty()) {
    if (ok(exeDir / "assets")) return (exeDir / "assets").string();
    if (ok(exeDir / ".." / "share" / "digduel" / "assets")) return (exeDir / ".." / "share" / "digduel" / "assets").string();
  }
#ifdef DIGDUEL_SOURCE_DIR
  if (ok(fs::path(DIGDUEL_SOURCE_DIR) / "assets")) return (fs::path(DIGDUEL_SOURCE_DIR) / "assets").string();
#endif
  if (error) {
    std::string list;
    for (auto& p : tried) list += (list.empty() ? "" : ", ") + p.string();
    *error = "cannot find the game's assets (an assets folder holding art/); looked in " + list;
  }
  return {};
}

SdlGraphics::~SdlGraphics() {
  // The canvas asks art sizes through this; it must not outlive the art.
  // The reader it replaced (another SdlGraphics's) comes back.
  if (readsSizes_) Art::SetSizeReader(std::move(previousReader_));
}

bool SdlGraphics::Init(const std::string& assetsDir, std::string* error) {
  assets_ = assetsDir;
  std::string artDir = (fs::path(assetsDir) / "art").string();
  art_ = std::make_unique<SvgArt>(artDir);
  std::string problems;
  auto add = [&](const std::string& p) { problems += (problems.empty() ? "" : "\n") + p; };

  fs::path pal = fs::path(artDir) / "palettes.json";
  std::error_code ec;
  // A missing palette file is no error; one that is present must load.
  if (fs::exists(pal, ec)) {
    std::ifstream in(pal, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string why;
    // why stays empty when reading failed, since LoadPalettes is then not called.
    if (!in || !Art::LoadPalettes(ss.str(), pal.string(), &why)) add(why.empty() ? "cannot read " + pal.string() : why);
  }
  if (!fs::is_directory(artDir, ec)) add("art folder " + artDir + " is missing");
  // Sizes are read from the files as they are asked for.
  Art::SizeReader before =
      Art::SetSizeReader([art = art_.get()](const std::string& file) { return art->NativeSize(SpriteRef{file, {}}); });
  // Only the first Init saves the reader it replaced. On a second one, before is this object's own
  // reader, tied to the earlier art_, and must not be restored later.
  if (!readsSizes_) previousReader_ = std::move(before);
  readsSizes_ = true;
  std::string fontError;
  if (!fonts_.Open(&fontError)) add(fontError);
  StartClock::Mark("font opened");

  // Problems are gathered up to here so that one failed start reports palettes, art folder and
  // font together.
  if (!problems.empty()) {
    if (error) *error = problems;
    return false;
  }
  return true;
}

namespace {
// The size of the whole picture that an upright quad shows part or all of,
// in pixels; {0, 0} when the item is not an upright quad.
glm::ivec2 UprightPictureSize(const DrawList& list, const DrawItem& it) {
  if (it.indexCount != 6) return {0, 0};
  const int* ix = &list.indices[size_t(it.firstIndex)];
  // The six indices must read a b c, a c d: two triangles sharing the diagonal from a to c.
  if (ix[3] != ix[0] || ix[4] != ix[2]) return {0, 0};
  const DrawVertex& a = list.vertices[size_t(ix[0])];
  const DrawVertex& b = list.vertices[size_t(ix[1])];
  const DrawVertex& c = list.vertices[size_t(ix[2])];
  auto same = [](float u, float v) { return std::abs(u - v) < 1e-3f; };
  // Side a-b may run along a row or a column, so quads turned by a quarter also pass.
  if (!(same(a.pos.y, b.pos.y) && same(b.pos.x, c.pos.x)) && !(same(a.pos.x, b.pos.x) && same(b.pos.y, c.pos.y)))
    return {0, 0};
  const glm::vec2 px = glm::abs(c.pos - a.pos), uv = glm::abs(c.uv - a.uv);
  if (px.x < 0.5f || px.y < 0.5f || uv.x < 1e-3f || uv.y < 1e-3f) return {0, 0};
  // A quad 50 x 100 pixels showing u from 0 to 0.5 and v from 0 to 1 gives 100 x 100. The limits
  // match FullPictureSize in the painter; if they differed, sizes made ahead would not be the ones
  // it asks for.
  const glm::ivec2 full{int(std::lround(px.x / uv.x)), int(std::lround(px.y / uv.y))};
  if (full.x < 1 || full.y < 1 || full.x > 4096 || full.y > 4096) return {0, 0};
  return full;
}
}  // namespace

void SdlGraphics::PrepareFirstFrame(const DrawList& frame) {
  std::vector<std::pair<SpriteRef, glm::ivec2>> wanted;
  // Upright art drawn at one size twice in a frame is copied from a picture
  // of exactly that size, made in that frame: those too.
  std::map<std::string, int> upright;
  for (const DrawItem& it : frame.items) {
    if (it.kind != DrawItem::Kind::Triangles || it.sprite.empty()) continue;
    // The painter asks for art at this same size, raised to at least 1 x 1, when it maps it onto
    // triangles.
    wanted.emplace_back(it.sprite, glm::max(it.rasterSize, glm::ivec2(1)));
    const glm::ivec2 full = UprightPictureSize(frame, it);
    if (full.x == 0) continue;
    const glm::vec4 tint = frame.vertices[size_t(frame.indices[size_t(it.firstIndex)])].color;
    std::string key = it.sprite.art + '|' + it.sprite.variant + '|' + std::to_string(full.x) + 'x' +
                      std::to_string(full.y) + '|' + std::to_string(tint.r) + ',' + std::to_string(tint.g) + ',' +
                      std::to_string(tint.b);
    // The painter makes an exact picture at the second request for a key, so the second use adds
    // it. Testing for exactly 2 keeps a third use from adding it again.
    if (++upright[key] == 2) wanted.emplace_back(it.sprite, full);
  }
  art_->RasteriseAhead(wanted);
}

void SdlGraphics::FirstFrameDone() {
  art_->DropAhead();
  art_->StartCheckingAll();
}

bool SdlGraphics::AllArtChecked(bool wait, std::vector<std::string>& problems) {
  return art_->FinishCheckingAll(wait, problems);
}

std::vector<std::string> SdlGraphics::CheckArt(const DrawList& frame) {
  std::vector<std::string> problems;
  std::set<std::string> seen;
  for (const DrawItem& it : frame.items) {
    // insert reports false for a pair already seen. The variant is part of the key, so a file
    // drawn in two variants is checked for each.
    if (it.sprite.empty() || !seen.insert(Art::FileOf(it.sprite) + '#' + it.sprite.variant).second) continue;
    std::string why;
    if (!art_->Check(it.sprite, &why)) problems.push_back(why);
  }
  return problems;
}

}  // namespace eng::sdl
