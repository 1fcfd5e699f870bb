// The browser's art: the SVGs rasterised at build time (tools/web/make-assets)
// into PNGs at the scale of the page's set, each palette that recolours a file
// as a picture of its own. A picture is decoded when first drawn, scaled to the
// size asked for, and its decoded pixels kept while they fit a budget (the
// least used go first), so a phone holds only what the screens it shows draw.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/backend/sdl/SvgArt.hpp"
#include "platform/render/Art.hpp"
#include "platform/scene/Debug.hpp"

namespace eng::sdl {

namespace fs = std::filesystem;

struct SvgArt::Pictures {
  std::string set;    // the folder of the page's pictures
  float scale = 1.f;  // their size over the files' own
  bool ok = false;
  std::string why;    // when not ok
  // Decoded pictures (straight alpha) by file, the most recently used first.
  struct Decoded {
    std::string key;
    RgbaImage img;
  };
  std::list<Decoded> decoded;
  std::map<std::string, std::list<Decoded>::iterator> index;
  size_t bytes = 0;
  // Decoded pixels kept between draws; what one frame draws is rasterised
  // into the painter's textures, so this is only what saves decoding again.
  static constexpr size_t kBudget = size_t(32) << 20;
  std::map<std::string, bool> warned;
};

namespace {
bool IsElementVariant(const SpriteRef& s) { return !s.variant.empty() && !Art::FindPalette(s.variant); }

std::string Stem(const std::string& file) { return file.size() > 4 ? file.substr(0, file.size() - 4) : file; }

// Resamples straight-alpha RGBA from (sw, sh) to (dw, dh) with a tent filter
// as wide as a source pixel or a destination pixel, whichever is larger, on
// premultiplied values so see-through edges keep their colour.
void Resample(const RgbaImage& src, int dw, int dh, RgbaImage& out) {
  const int sw = src.w, sh = src.h;
  // The weights of one axis: for each destination index, its source taps.
  struct Taps {
    std::vector<int> first, count;
    std::vector<float> w;
    int most = 0;
  };
  auto taps = [](int s, int d) {
    Taps t;
    const float ratio = float(s) / float(d);
    const float support = std::max(1.f, ratio);
    t.most = int(std::ceil(support)) * 2 + 1;
    t.first.resize(size_t(d));
    t.count.resize(size_t(d));
    t.w.assign(size_t(d) * size_t(t.most), 0.f);
    for (int i = 0; i < d; ++i) {
      const float c = (float(i) + 0.5f) * ratio - 0.5f;
      int lo = std::max(0, int(std::floor(c - support)) + 1), hi = std::min(s - 1, int(std::ceil(c + support)) - 1);
      if (hi < lo) lo = hi = std::clamp(int(std::lround(c)), 0, s - 1);
      hi = std::min(hi, lo + t.most - 1);
      float sum = 0.f;
      for (int k = lo; k <= hi; ++k) {
        float wk = std::max(0.f, 1.f - std::abs(float(k) - c) / support);
        t.w[size_t(i) * size_t(t.most) + size_t(k - lo)] = wk;
        sum += wk;
      }
      if (sum <= 0.f) {
        t.w[size_t(i) * size_t(t.most)] = 1.f;
        hi = lo;
        sum = 1.f;
      }
      for (int k = lo; k <= hi; ++k) t.w[size_t(i) * size_t(t.most) + size_t(k - lo)] /= sum;
      t.first[size_t(i)] = lo;
      t.count[size_t(i)] = hi - lo + 1;
    }
    return t;
  };
  const Taps tx = taps(sw, dw), ty = taps(sh, dh);
  // Source rows resampled across, premultiplied, kept only while the
  // destination rows still need them (they advance together), so the
  // memory is a few rows, not a second copy of the picture.
  std::vector<std::vector<float>> rows(size_t(ty.most) + 1);
  std::vector<int> rowOf(rows.size(), -1);
  auto across = [&](int y) -> const float* {
    const size_t slot = size_t(y) % rows.size();
    if (rowOf[slot] == y) return rows[slot].data();
    std::vector<float>& r = rows[slot];
    r.assign(size_t(dw) * 4, 0.f);
    const uint8_t* line = &src.px[size_t(y) * size_t(sw) * 4];
    for (int x = 0; x < dw; ++x) {
      const float* w = &tx.w[size_t(x) * size_t(tx.most)];
      float acc[4] = {0, 0, 0, 0};
      const uint8_t* p = line + size_t(tx.first[size_t(x)]) * 4;
      for (int k = 0; k < tx.count[size_t(x)]; ++k, p += 4) {
        const float a = w[k] * float(p[3]) * (1.f / 255.f);
        acc[0] += a * float(p[0]);
        acc[1] += a * float(p[1]);
        acc[2] += a * float(p[2]);
        acc[3] += w[k] * float(p[3]);
      }
      std::copy(acc, acc + 4, &r[size_t(x) * 4]);
    }
    rowOf[slot] = y;
    return r.data();
  };
  out.w = dw;
  out.h = dh;
  out.px.assign(size_t(dw) * size_t(dh) * 4, 0);
  std::vector<const float*> in(size_t(ty.most));
  for (int y = 0; y < dh; ++y) {
    const float* w = &ty.w[size_t(y) * size_t(ty.most)];
    const int n = ty.count[size_t(y)];
    for (int k = 0; k < n; ++k) in[size_t(k)] = across(ty.first[size_t(y)] + k);
    for (int x = 0; x < dw; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int k = 0; k < n; ++k) {
        const float* p = in[size_t(k)] + size_t(x) * 4;
        for (int c = 0; c < 4; ++c) acc[c] += w[k] * p[c];
      }
      uint8_t* o = &out.px[(size_t(y) * size_t(dw) + size_t(x)) * 4];
      const float a = std::clamp(acc[3], 0.f, 255.f);
      o[3] = uint8_t(std::lround(a));
      if (a > 0.f)
        for (int c = 0; c < 3; ++c) o[c] = uint8_t(std::clamp(std::lround(acc[c] / (a / 255.f)), 0l, 255l));
    }
  }
}

// The picture `img` (already at `size`) drawn with its axes along ex and ey,
// its top-left corner at `origin`, into a picture of `picture` pixels; each
// pixel samples the picture bilinearly at its centre.
void Map(const RgbaImage& img, glm::vec2 ex, glm::vec2 ey, glm::vec2 origin, glm::ivec2 picture, RgbaImage& out) {
  out.w = std::max(1, picture.x);
  out.h = std::max(1, picture.y);
  out.px.assign(size_t(out.w) * size_t(out.h) * 4, 0);
  // Inverse of [ex ey]: picture point p -> art point q with p = origin + q.x ex + q.y ey.
  const float det = ex.x * ey.y - ey.x * ex.y;
  if (std::abs(det) < 1e-6f) return;
  auto texel = [&](int x, int y, int c) -> float {
    if (x < 0 || y < 0 || x >= img.w || y >= img.h) return 0.f;
    const uint8_t* p = &img.px[(size_t(y) * size_t(img.w) + size_t(x)) * 4];
    return c == 3 ? p[3] : p[c] * (p[3] / 255.f);
  };
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      const glm::vec2 d = glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - origin;
      const float u = (d.x * ey.y - ey.x * d.y) / det - 0.5f, v = (ex.x * d.y - d.x * ex.y) / det - 0.5f;
      if (u < -1.f || v < -1.f || u > float(img.w) || v > float(img.h)) continue;
      const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
      const float fx = u - float(x0), fy = v - float(y0);
      float acc[4];
      for (int c = 0; c < 4; ++c)
        acc[c] = (texel(x0, y0, c) * (1 - fx) + texel(x0 + 1, y0, c) * fx) * (1 - fy) +
                 (texel(x0, y0 + 1, c) * (1 - fx) + texel(x0 + 1, y0 + 1, c) * fx) * fy;
      uint8_t* o = &out.px[(size_t(y) * size_t(out.w) + size_t(x)) * 4];
      o[3] = uint8_t(std::clamp(std::lround(acc[3]), 0l, 255l));
      if (acc[3] > 0.f)
        for (int c = 0; c < 3; ++c) o[c] = uint8_t(std::clamp(std::lround(acc[c] * 255.f / acc[3]), 0l, 255l));
    }
}

bool Decode(const std::string& path, RgbaImage& out, std::string& why) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    why = IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  if (!rgba) {
    why = SDL_GetError();
    return false;
  }
  out.w = rgba->w;
  out.h = rgba->h;
  out.px.resize(size_t(out.w) * size_t(out.h) * 4);
  for (int y = 0; y < out.h; ++y)
    std::memcpy(&out.px[size_t(y) * size_t(out.w) * 4], static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                size_t(out.w) * 4);
  SDL_FreeSurface(rgba);
  return true;
}
}  // namespace

SvgArt::SvgArt(std::string artDir) : dir_(std::move(artDir)), pictures_(std::make_unique<Pictures>()) {
  Pictures& p = *pictures_;
  p.set = (fs::path(dir_) / "png").string();
  std::ifstream sizes(fs::path(dir_) / "sizes.json"), scale(fs::path(p.set) / "scale.txt");
  if (!sizes || !scale) {
    p.why = "the page's art (" + dir_ + "/sizes.json and " + p.set + "/scale.txt) is missing";
    return;
  }
  scale >> p.scale;
  if (!(p.scale > 0.f)) p.scale = 1.f;
  nlohmann::json j = nlohmann::json::parse(sizes, nullptr, false);
  if (!j.is_object()) {
    p.why = dir_ + "/sizes.json is not a table of sizes";
    return;
  }
  for (auto& [file, wh] : j.items())
    if (wh.is_array() && wh.size() == 2 && wh[0].is_number() && wh[1].is_number())
      sizes_[file] = glm::vec2(wh[0].get<float>(), wh[1].get<float>());
  p.ok = true;
}

SvgArt::~SvgArt() = default;

std::vector<std::string> SvgArt::AllFiles() const {
  std::vector<std::string> files;
  for (auto& [file, size] : sizes_) files.push_back(file);
  return files;
}

void SvgArt::StartCheckingAll() {}

bool SvgArt::FinishCheckingAll(bool, std::vector<std::string>& problems) {
  if (checked_) return true;
  checked_ = true;
  if (!pictures_->ok) {
    problems.push_back(pictures_->why);
    return true;
  }
  // Every picture of the set is there (a file a frame has named already is not named again).
  std::error_code ec;
  for (auto& [file, size] : sizes_) {
    const fs::path png = fs::path(pictures_->set) / (Stem(file) + ".png");
    if (!failed_.count(file) && !fs::exists(png, ec)) problems.push_back("art file " + file + " has no picture " + png.string());
  }
  return true;
}

std::optional<glm::vec2> SvgArt::NativeSize(const SpriteRef& s) {
  if (IsElementVariant(s)) return std::nullopt;
  auto it = sizes_.find(Art::FileOf(s));
  if (it == sizes_.end()) return std::nullopt;
  Art::SetNativeSize(it->first, it->second);
  return it->second;
}

bool SvgArt::Check(const SpriteRef& s, std::string* error) {
  const std::string file = Art::FileOf(s);
  if (!pictures_->ok) {
    if (error) *error = pictures_->why;
    return false;
  }
  if (!sizes_.count(file)) {
    if (error) *error = "art file " + file + " is missing from the page's art";
    failed_[file] = "missing";
    return false;
  }
  if (IsElementVariant(s)) {
    if (error) *error = "art file " + file + ": the page's art has no picture of the element '" + s.variant + "' alone";
    return false;
  }
  Art::SetNativeSize(file, sizes_[file]);
  std::error_code ec;
  if (!fs::exists(fs::path(pictures_->set) / (Stem(file) + ".png"), ec)) {
    if (error) *error = "art file " + file + " has no picture in " + pictures_->set;
    return false;
  }
  return true;
}

bool SvgArt::Rasterise(const SpriteRef& s, int w, int h, RgbaImage& out, std::string* error) {
  w = std::clamp(w, 1, 4096);
  h = std::clamp(h, 1, 4096);
  return RasteriseMapped(s, {float(w), float(h)}, {1.f, 0.f}, {0.f, 1.f}, {0.f, 0.f}, {w, h}, out, error);
}

bool SvgArt::RasteriseMapped(const SpriteRef& s, glm::vec2 size, glm::vec2 ex, glm::vec2 ey, glm::vec2 origin,
                             glm::ivec2 picture, RgbaImage& out, std::string* error) {
  if (!Check(s, error)) return false;
  Pictures& p = *pictures_;
  const std::string file = Art::FileOf(s);
  // A palette that does not touch a file made no picture of its own: the file's colours stay.
  std::string key = Stem(file);
  std::error_code ec;
  if (!s.variant.empty() && fs::exists(fs::path(p.set) / (key + "@" + s.variant + ".png"), ec)) key += "@" + s.variant;
  auto found = p.index.find(key);
  if (found == p.index.end()) {
    Pictures::Decoded d{key, {}};
    std::string why;
    const std::string path = (fs::path(p.set) / (key + ".png")).string();
    if (!Decode(path, d.img, why)) {
      if (error) *error = "art file " + file + ": cannot read its picture " + path + ": " + why;
      return false;
    }
    p.bytes += d.img.px.size();
    p.decoded.push_front(std::move(d));
    found = p.index.emplace(key, p.decoded.begin()).first;
    while (p.bytes > Pictures::kBudget && p.decoded.size() > 1) {
      p.bytes -= p.decoded.back().img.px.size();
      p.index.erase(p.decoded.back().key);
      p.decoded.pop_back();
    }
  } else if (found->second != p.decoded.begin()) {
    p.decoded.splice(p.decoded.begin(), p.decoded, found->second);
  }
  const RgbaImage& src = p.decoded.front().img;
  const int w = std::clamp(int(std::lround(size.x)), 1, 4096), h = std::clamp(int(std::lround(size.y)), 1, 4096);
  const bool upright = ex == glm::vec2(1.f, 0.f) && ey == glm::vec2(0.f, 1.f) && origin == glm::vec2(0.f) &&
                       picture == glm::ivec2(w, h);
  if (upright) {
    if (src.w == w && src.h == h)
      out = src;
    else
      Resample(src, w, h, out);
    return true;
  }
  RgbaImage sized;
  Resample(src, w, h, sized);
  // The axes are unit vectors for a rectangle of `size` pixels; the picture is `w` x `h`.
  Map(sized, ex * (size.x / float(w)), ey * (size.y / float(h)), origin, picture, out);
  return true;
}

void SvgArt::RasteriseAhead(const std::vector<std::pair<SpriteRef, glm::ivec2>>&) {}
void SvgArt::DropAhead() {}

bool WritePng(const std::string& path, const RgbaImage& img, std::string* error) {
  if (img.w <= 0 || img.h <= 0 || img.px.size() < size_t(img.w) * size_t(img.h) * 4) {
    if (error) *error = "no picture to write to " + path;
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.px.data()), img.w, img.h, 32, img.w * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  const int rc = s ? IMG_SavePNG(s, path.c_str()) : -1;
  if (s) SDL_FreeSurface(s);
  if (rc != 0) {
    if (error) *error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace eng::sdl
