#include "platform/backend/sdl/SdlPainter.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/render/Art.hpp"
#include "platform/scene/Debug.hpp"

namespace eng::sdl {

namespace {
SDL_Color ToColor(glm::vec4 c) {
  c = glm::clamp(c, 0.f, 1.f);
  return {Uint8(std::lround(c.r * 255.f)), Uint8(std::lround(c.g * 255.f)), Uint8(std::lround(c.b * 255.f)),
          Uint8(std::lround(c.a * 255.f))};
}
SDL_Rect ToRect(const PixelRect& p) { return {p.x, p.y, p.w, p.h}; }

// Textures not drawn for this many frames go when the cache grows large, and
// always with the software renderer, whose textures are the program's own heap.
constexpr uint64_t kKeepFrames = 90;
constexpr size_t kCacheSoftLimit = 600;
// Pixels kept in textures, at most (when more are not needed in one frame):
// GPU memory, or with the software renderer the heap, which stays small.
constexpr size_t kTextureBudget = size_t(64) << 20;
constexpr size_t kSoftwareTextureBudget = size_t(12) << 20;
// Open font sizes kept between frames: more than a screen uses at once (at
// most 8 in the game's scenes); each open size holds some 200 KB of the face.
constexpr size_t kFontSizesKept = 12;
// A kept group's pixel at least this opaque is taken as opaque.
constexpr uint32_t kNearlyOpaque = 250;
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* r, SvgArt& art, SdlFonts& fonts) : r_(r), art_(art), fonts_(fonts) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlPainter::~SdlPainter() { ClearCaches(); }

void SdlPainter::SetSurface(SDL_Surface* s) {
  SurfaceBlender next(software_ ? s : nullptr);
  // Pictures are kept in the surface's byte order: for another order they
  // go, textures stay.
  if (!next.SameLayout(blend_))
    for (auto* m : {&sprites_, &texts_, &groups_, &exact_})
      for (auto it = m->begin(); it != m->end();) {
        it->second.pic = Picture{};
        it = it->second.tex ? std::next(it) : m->erase(it);
      }
  blend_ = next;
}

bool SdlPainter::CanShow(const Cached& c) const {
  return c.tex || (!c.pic.empty() && blend_.usable() && !SDL_GetRenderTarget(r_));
}

bool SdlPainter::Direct() {
  if (!blend_.usable() || SDL_GetRenderTarget(r_)) return false;
  Flush();
  SDL_RenderFlush(r_);  // what came before is in the pixels first
  return true;
}

void SdlPainter::ClearCaches() {
  for (auto& [k, c] : sprites_)
    if (c.tex) SDL_DestroyTexture(c.tex);
  for (auto& [k, c] : texts_)
    if (c.tex) SDL_DestroyTexture(c.tex);
  for (auto& [k, c] : groups_)
    if (c.tex) SDL_DestroyTexture(c.tex);
  for (auto& [k, c] : exact_)
    if (c.tex) SDL_DestroyTexture(c.tex);
  exact_.clear();
  seen_.clear();
  sprites_.clear();
  texts_.clear();
  groups_.clear();
}

SDL_Texture* SdlPainter::SpriteTexture(const SpriteRef& s, glm::ivec2 size) {
  std::string key = s.art + '|' + s.variant + '|' + std::to_string(size.x) + 'x' + std::to_string(size.y);
  auto it = sprites_.find(key);
  if (it != sprites_.end()) {
    it->second.used = frame_;
    return it->second.tex;
  }
  Cached c;
  c.used = frame_;
  RgbaImage img;
  std::string err;
  if (art_.Rasterise(s, size.x, size.y, img, &err)) {
    c.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.w, img.h);
    if (c.tex) {
      SDL_UpdateTexture(c.tex, nullptr, img.px.data(), img.w * 4);
      SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(c.tex, SDL_ScaleModeLinear);
    }
    c.w = img.w;
    c.h = img.h;
    ++stats_.spriteRasters;
  } else if (reported_.insert(Art::FileOf(s)).second) {
    Debug::LogError(err);
  }
  sprites_[key] = c;
  return c.tex;
}

const SdlPainter::Cached* SdlPainter::SpritePicture(const SpriteRef& s, glm::ivec2 size) {
  std::string key = s.art + '|' + s.variant + '|' + std::to_string(size.x) + 'x' + std::to_string(size.y) + "|p";
  auto it = sprites_.find(key);
  if (it != sprites_.end()) {
    it->second.used = frame_;
    return &it->second;
  }
  RgbaImage img;
  std::string err;
  Cached c;
  if (art_.Rasterise(s, size.x, size.y, img, &err)) {
    c = Kept(img, {255, 255, 255, 255});
    ++stats_.spriteRasters;
  } else if (reported_.insert(Art::FileOf(s)).second) {
    Debug::LogError(err);
  }
  c.used = frame_;
  return &(sprites_[key] = std::move(c));
}

const SdlPainter::Cached* SdlPainter::LineTexture(const std::string& line, int px, bool bold, SDL_Color col) {
  std::string key = std::to_string(px) + (bold ? "b|" : "|") + std::to_string(col.r) + ',' + std::to_string(col.g) +
                    ',' + std::to_string(col.b) + '|' + line;
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.used = frame_;
    return &it->second;
  }
  Cached c;
  c.used = frame_;
  if (TTF_Font* f = fonts_.At(px, bold)) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{col.r, col.g, col.b, 255});
    SDL_Surface* rgba = s && blend_.usable() ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba) {
      c.pic = blend_.Make(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
      c.w = rgba->w;
      c.h = rgba->h;
      SDL_FreeSurface(rgba);
      SDL_FreeSurface(s);
      ++stats_.textRenders;
    } else if (s) {
      c.tex = SDL_CreateTextureFromSurface(r_, s);
      c.w = s->w;
      c.h = s->h;
      SDL_FreeSurface(s);
      if (c.tex) {
        SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(c.tex, SDL_ScaleModeLinear);
      }
      ++stats_.textRenders;
    }
  }
  return &(texts_[key] = c);
}

void SdlPainter::Flush() {
  if (batchOpen_ && !idx_.empty()) {
    SDL_Rect clip = ToRect(batchClip_);
    SDL_RenderSetClipRect(r_, &clip);
    // Untextured triangles blend with the renderer's draw mode; opaque ones
    // need no blending, and the software renderer fills them far faster without.
    bool opaque = !batchTex_ && std::all_of(verts_.begin(), verts_.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
    SDL_SetRenderDrawBlendMode(r_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, batchTex_, verts_.data(), int(verts_.size()), idx_.data(), int(idx_.size()));
    ++stats_.geometryCalls;
  }
  verts_.clear();
  idx_.clear();
  batchOpen_ = false;
}

void SdlPainter::PaintText(const eng::DrawText& t, const SDL_Rect& clip) {
  int px = std::max(1, int(std::lround(t.pixelSize)));
  TTF_Font* f = fonts_.At(px, t.bold);
  if (!f) return;
  auto lines = fonts_.Layout(t.text, px, t.bold, t.wrap ? t.boxSize.x : 0.f);
  float skip = float(TTF_FontLineSkip(f)) * std::max(0.1f, t.lineSpacing);
  float blockH = skip * float(lines.size() - 1) + float(TTF_FontHeight(f));
  float y = t.alignV == 0 ? 0.f : t.alignV == 1 ? (t.boxSize.y - blockH) * 0.5f : t.boxSize.y - blockH;
  // The colour is in the cached line; only the opacity is applied when drawn
  // (an upright line then takes the renderer's plain copy).
  SDL_Color rgb = ToColor(t.color);
  SDL_Color col{255, 255, 255, rgb.a};
  const bool direct = Direct();
  const bool upright = t.axisX.y == 0.f && t.axisY.x == 0.f && t.axisX.x > 0.f && t.axisY.y > 0.f;
  for (auto& line : lines) {
    if (!line.empty()) {
      const Cached* c = LineTexture(line, px, t.bold, rgb);
      if (c && direct && !c->pic.empty()) {
        float w = float(c->w), h = float(c->h);
        float x = t.alignH == 0 ? 0.f : t.alignH == 1 ? (t.boxSize.x - w) * 0.5f : t.boxSize.x - w;
        glm::vec2 o = t.origin + t.axisX * x + t.axisY * y;
        if (upright) {
          // Upright, perhaps scaled: a copy, nearest pixel when scaled, as the triangles map it.
          glm::vec2 e = o + glm::vec2(t.axisX.x * w, t.axisY.y * h);
          int x0 = int(std::lround(o.x)), y0 = int(std::lround(o.y));
          SDL_Rect dst{x0, y0, int(std::lround(e.x)) - x0, int(std::lround(e.y)) - y0};
          blend_.Copy(c->pic, {0, 0, c->w, c->h}, dst, clip, col);
        } else {
          blend_.Quad(c->pic, o, t.axisX * w, t.axisY * h, clip, col);
        }
      } else if (c && c->tex) {
        float w = float(c->w), h = float(c->h);
        float x = t.alignH == 0 ? 0.f : t.alignH == 1 ? (t.boxSize.x - w) * 0.5f : t.boxSize.x - w;
        auto P = [&](float bx, float by) {
          glm::vec2 p = t.origin + t.axisX * bx + t.axisY * by;
          return SDL_FPoint{p.x, p.y};
        };
        SDL_Vertex v[4] = {{P(x, y), col, {0.f, 0.f}},
                           {P(x + w, y), col, {1.f, 0.f}},
                           {P(x + w, y + h), col, {1.f, 1.f}},
                           {P(x, y + h), col, {0.f, 1.f}}};
        int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r_, c->tex, v, 4, idx, 6);
        ++stats_.geometryCalls;
      }
    }
    y += skip;
  }
}

void SdlPainter::AddItemVertices(const DrawList& list, const DrawItem& it, glm::vec2 shift, glm::vec2 scale,
                                  float alpha) {
  // An item's vertices are added together, so its indices span one range.
  int lo = INT32_MAX, hi = -1;
  for (int i = it.firstIndex; i < it.firstIndex + it.indexCount; ++i) {
    lo = std::min(lo, list.indices[size_t(i)]);
    hi = std::max(hi, list.indices[size_t(i)]);
  }
  int base = int(verts_.size()) - lo;
  for (int v = lo; v <= hi; ++v) {
    const DrawVertex& d = list.vertices[size_t(v)];
    glm::vec2 p = (d.pos - shift) * scale;
    glm::vec4 c = d.color;
    c.a *= alpha;
    verts_.push_back({{p.x, p.y}, ToColor(c), {d.uv.x, d.uv.y}});
  }
  const size_t firstIdx = idx_.size();
  for (int i = it.firstIndex; i < it.firstIndex + it.indexCount; ++i) idx_.push_back(list.indices[size_t(i)] + base);
  if (software_ && !it.sprite.empty()) SplitLargeTriangles(firstIdx);
}

// SDL's software renderer reads outside a texture when it maps it onto a
// triangle more than about 1100 pixels across (sheared stripes over the
// window, or a crash): such triangles go as four halves of their sides, the
// picture mapped exactly the same (the mapping is affine in the window).
void SdlPainter::SplitLargeTriangles(size_t firstIdx) {
  std::vector<int> tris(idx_.begin() + std::ptrdiff_t(firstIdx), idx_.end());
  idx_.resize(firstIdx);
  auto mid = [this](int a, int b) {
    const SDL_Vertex& p = verts_[size_t(a)];
    const SDL_Vertex& q = verts_[size_t(b)];
    SDL_Vertex m;
    m.position = {(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f};
    m.tex_coord = {(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f};
    m.color = {Uint8((p.color.r + q.color.r + 1) / 2), Uint8((p.color.g + q.color.g + 1) / 2),
               Uint8((p.color.b + q.color.b + 1) / 2), Uint8((p.color.a + q.color.a + 1) / 2)};
    verts_.push_back(m);
    return int(verts_.size()) - 1;
  };
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    std::vector<std::array<int, 3>> todo{{tris[t], tris[t + 1], tris[t + 2]}};
    while (!todo.empty()) {
      auto [a, b, c] = todo.back();
      todo.pop_back();
      const SDL_FPoint &pa = verts_[size_t(a)].position, &pb = verts_[size_t(b)].position,
                       &pc = verts_[size_t(c)].position;
      const float w = std::max({pa.x, pb.x, pc.x}) - std::min({pa.x, pb.x, pc.x});
      const float h = std::max({pa.y, pb.y, pc.y}) - std::min({pa.y, pb.y, pc.y});
      if (std::max(w, h) <= kSoftwareLargestTriangle) {
        idx_.insert(idx_.end(), {a, b, c});
        continue;
      }
      const int ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
      todo.push_back({a, ab, ca});
      todo.push_back({ab, b, bc});
      todo.push_back({ca, bc, c});
      todo.push_back({ab, bc, ca});
    }
  }
}

// One quad a b c d (triangles a b c and a c d) that stands upright in the
// window, in one colour, its picture (when it has one) running along the
// window's axes, flips allowed.
struct UprightQuad {
  glm::vec2 lo, hi;      // window pixels
  glm::vec2 uvLo, uvHi;  // the part of the picture shown
  bool flipX = false, flipY = false;
  glm::vec4 color;
  // Pixels whose centres lie inside, as the triangles would cover.
  SDL_Rect Pixels() const {
    int x0 = int(std::lround(lo.x)), x1 = int(std::lround(hi.x));
    int y0 = int(std::lround(lo.y)), y1 = int(std::lround(hi.y));
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

namespace {
bool FindUprightQuad(const DrawList& list, const DrawItem& it, UprightQuad& q) {
  if (it.indexCount != 6) return false;
  const int* ix = &list.indices[size_t(it.firstIndex)];
  if (ix[3] != ix[0] || ix[4] != ix[2]) return false;
  const DrawVertex& a = list.vertices[size_t(ix[0])];
  const DrawVertex& b = list.vertices[size_t(ix[1])];
  const DrawVertex& c = list.vertices[size_t(ix[2])];
  const DrawVertex& d = list.vertices[size_t(ix[5])];
  if (a.color != b.color || a.color != c.color || a.color != d.color) return false;
  auto same = [](float u, float v) { return std::abs(u - v) < 1e-3f; };
  const bool textured = !it.sprite.empty();
  // Around the quad, each side keeps x or y, and with it u or v.
  bool abRow = same(a.pos.y, b.pos.y) && same(b.pos.x, c.pos.x) && same(c.pos.y, d.pos.y) && same(d.pos.x, a.pos.x);
  abRow = abRow && (!textured || (same(a.uv.y, b.uv.y) && same(b.uv.x, c.uv.x) && same(c.uv.y, d.uv.y) &&
                                  same(d.uv.x, a.uv.x)));
  bool abColumn = same(a.pos.x, b.pos.x) && same(b.pos.y, c.pos.y) && same(c.pos.x, d.pos.x) && same(d.pos.y, a.pos.y);
  abColumn = abColumn && (!textured || (same(a.uv.x, b.uv.x) && same(b.uv.y, c.uv.y) && same(c.uv.x, d.uv.x) &&
                                        same(d.uv.y, a.uv.y)));
  if (!abRow && !abColumn) return false;
  q.lo = glm::min(a.pos, c.pos);
  q.hi = glm::max(a.pos, c.pos);
  q.uvLo = glm::min(a.uv, c.uv);
  q.uvHi = glm::max(a.uv, c.uv);
  q.flipX = (c.uv.x - a.uv.x) * (c.pos.x - a.pos.x) < 0.f;
  q.flipY = (c.uv.y - a.uv.y) * (c.pos.y - a.pos.y) < 0.f;
  q.color = a.color;
  return true;
}

// The size of the whole picture when the quad shows part of it; {0, 0} when unusable.
glm::ivec2 FullPictureSize(const UprightQuad& q) {
  glm::vec2 px = q.hi - q.lo, uv = q.uvHi - q.uvLo;
  if (px.x < 0.5f || px.y < 0.5f || uv.x < 1e-3f || uv.y < 1e-3f) return {0, 0};
  glm::ivec2 full{int(std::lround(px.x / uv.x)), int(std::lround(px.y / uv.y))};
  if (full.x < 1 || full.y < 1 || full.x > 4096 || full.y > 4096) return {0, 0};
  return full;
}
}  // namespace

namespace {
void Tint(RgbaImage& img, SDL_Color tint) {
  if (tint.r == 255 && tint.g == 255 && tint.b == 255) return;
  for (size_t i = 0; i + 3 < img.px.size(); i += 4) {
    img.px[i] = uint8_t((img.px[i] * tint.r + 127) / 255);
    img.px[i + 1] = uint8_t((img.px[i + 1] * tint.g + 127) / 255);
    img.px[i + 2] = uint8_t((img.px[i + 2] * tint.b + 127) / 255);
  }
}
// The box of fully opaque pixels when every pixel inside it is opaque; empty if none.
SDL_Rect OpaqueBox(const RgbaImage& img) {
  auto opaque = [&](int x, int y) { return img.px[(size_t(y) * size_t(img.w) + size_t(x)) * 4 + 3] == 255; };
  int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      if (opaque(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  bool solid = x1 >= x0 && y1 >= y0;
  for (int y = y0; solid && y <= y1; ++y)
    for (int x = x0; solid && x <= x1; ++x) solid = opaque(x, y);
  return solid ? SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1} : SDL_Rect{0, 0, 0, 0};
}
}  // namespace

SDL_Texture* SdlPainter::ExactTexture(const SpriteRef& s, glm::ivec2 size, SDL_Color tint) {
  RgbaImage img;
  if (!art_.Rasterise(s, size.x, size.y, img, nullptr)) return nullptr;
  Tint(img, tint);
  ++stats_.spriteRasters;
  SDL_Texture* tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.w, img.h);
  if (tex) {
    SDL_UpdateTexture(tex, nullptr, img.px.data(), img.w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  }
  return tex;
}

// A raster kept for drawing: a picture when drawing into the surface, else a
// texture; either way with its tint in it and its opaque box known.
SdlPainter::Cached SdlPainter::Kept(RgbaImage& img, SDL_Color tint) {
  Cached c;
  c.used = frame_;
  c.w = img.w;
  c.h = img.h;
  if (blend_.usable()) {
    c.pic = blend_.Make(img.px.data(), img.w, img.h, img.w * 4, tint);
    c.opaque = c.pic.opaque;
    return c;
  }
  Tint(img, tint);
  c.opaque = OpaqueBox(img);
  c.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.w, img.h);
  if (c.tex) {
    SDL_UpdateTexture(c.tex, nullptr, img.px.data(), img.w * 4);
    SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(c.tex, SDL_ScaleModeLinear);
  }
  return c;
}

SdlPainter::Cached SdlPainter::Exact(const SpriteRef& s, glm::ivec2 size, SDL_Color tint) {
  RgbaImage img;
  if (!art_.Rasterise(s, size.x, size.y, img, nullptr)) {
    Cached none;
    none.used = frame_;
    return none;
  }
  ++stats_.spriteRasters;
  return Kept(img, tint);
}

namespace {
// The window rectangle a quad covers and the part of its whole picture it shows.
bool QuadRects(const UprightQuad& q, glm::ivec2 full, glm::vec2 shift, SDL_Rect& src, SDL_Rect& dst) {
  UprightQuad at = q;
  at.lo -= shift;
  at.hi -= shift;
  dst = at.Pixels();
  if (dst.w <= 0 || dst.h <= 0) return false;
  int sx = int(std::lround(q.uvLo.x * float(full.x))), sy = int(std::lround(q.uvLo.y * float(full.y)));
  src = {sx, sy, std::min(full.x - sx, dst.w), std::min(full.y - sy, dst.h)};
  return src.w > 0 && src.h > 0;
}
bool Whole(const SDL_Rect& opaque, int w, int h) { return opaque.x == 0 && opaque.y == 0 && opaque.w == w && opaque.h == h; }
}  // namespace

void SdlPainter::CopyQuad(SDL_Texture* tex, const UprightQuad& q, glm::ivec2 full, glm::vec2 shift) {
  SDL_Rect src, dst;
  if (!QuadRects(q, full, shift, src, dst)) return;
  int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  // A flipped quad shows the same part of the picture, mirrored.
  if (flip)
    SDL_RenderCopyEx(r_, tex, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
  else
    SDL_RenderCopy(r_, tex, &src, &dst);
}

void SdlPainter::Show(const Cached& c, const UprightQuad& q, glm::ivec2 full, const SDL_Rect& clip, Uint8 alpha) {
  if (Direct()) {
    SDL_Rect src, dst;
    if (QuadRects(q, full, glm::vec2(0.f), src, dst)) blend_.Copy(c.pic, src, dst, clip, {255, 255, 255, alpha}, q.flipX, q.flipY);
    return;
  }
  Flush();
  SDL_RenderSetClipRect(r_, &clip);
  SDL_SetTextureAlphaMod(c.tex, alpha);
  // A picture without a see-through pixel needs no blending, which the software renderer does slowly.
  SDL_SetTextureBlendMode(c.tex, alpha == 255 && Whole(c.opaque, c.w, c.h) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  CopyQuad(c.tex, q, full, glm::vec2(0.f));
}

bool SdlPainter::FillIfRectangle(const DrawList& list, const DrawItem& it, float alpha) {
  // The software renderer fills an upright one-colour rectangle ten times
  // faster than it fills the two triangles, and blends one into its surface
  // slower than the blender does.
  UprightQuad q;
  if (!it.sprite.empty() || !FindUprightQuad(list, it, q)) return false;
  Flush();
  SDL_Rect rect = q.Pixels();
  if (rect.w <= 0 || rect.h <= 0) return true;
  glm::vec4 col = q.color;
  col.a *= alpha;
  SDL_Color k = ToColor(col);
  SDL_Rect clip = ToRect(it.clip);
  ++stats_.rectangleFills;
  if (k.a < 255 && Direct()) {
    blend_.Fill(rect, clip, k);
    return true;
  }
  SDL_RenderSetClipRect(r_, &clip);
  SDL_SetRenderDrawBlendMode(r_, k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, k.r, k.g, k.b, k.a);
  SDL_RenderFillRect(r_, &rect);
  return true;
}

std::string SdlPainter::ExactKey(const DrawItem& it, glm::ivec2 full, SDL_Color tint) const {
  return it.sprite.art + '|' + it.sprite.variant + '|' + std::to_string(full.x) + 'x' + std::to_string(full.y) + '|' +
         std::to_string(tint.r) + ',' + std::to_string(tint.g) + ',' + std::to_string(tint.b);
}

bool SdlPainter::CopyIfUpright(const DrawList& list, const DrawItem& it, float alpha) {
  // Upright art is copied from a picture rasterised at exactly the drawn size
  // with the colour in it. The software renderer copies such a picture several
  // times faster than it scales, tints or maps one, and the art is as sharp as
  // cairo makes it.
  UprightQuad q;
  if (it.sprite.empty() || !FindUprightQuad(list, it, q)) return false;
  glm::ivec2 full = FullPictureSize(q);
  if (full.x == 0) return false;
  SDL_Color tint = ToColor(q.color);
  std::string key = ExactKey(it, full, tint);
  const Cached* c = nullptr;
  if (auto found = exact_.find(key); found != exact_.end()) {
    found->second.used = frame_;
    c = &found->second;
  } else {
    // Until then it takes the stepped raster.
    if (!SeenAgain(key)) return false;
    c = &(exact_[key] = Exact(it.sprite, full, tint));
  }
  if (!CanShow(*c)) return false;
  Show(*c, q, full, ToRect(it.clip), ToColor(glm::vec4(1.f, 1.f, 1.f, q.color.a * alpha)).a);
  ++stats_.exactCopies;
  return true;
}

bool SdlPainter::CopyIfTurned(const DrawList& list, const DrawItem& it, float alpha) {
  // A whole picture on a turned rectangle (a tilted gem, a swinging arm),
  // in one colour: rasterised by cairo already turned, into a picture of the
  // rectangle's bounds, and copied upright. The software renderer maps a
  // texture onto turned triangles slowly and without smoothing.
  if (it.indexCount != 6 || it.sprite.empty()) return false;
  const int* ix = &list.indices[size_t(it.firstIndex)];
  if (ix[3] != ix[0] || ix[4] != ix[2]) return false;
  const DrawVertex* v[4] = {&list.vertices[size_t(ix[0])], &list.vertices[size_t(ix[1])],
                            &list.vertices[size_t(ix[2])], &list.vertices[size_t(ix[5])]};
  for (int i = 1; i < 4; ++i)
    if (v[i]->color != v[0]->color) return false;
  // Corners a b c d at the picture's corners, going round: (u0,v0) (u1,v0) (u1,v1) (u0,v1).
  auto corner = [](glm::vec2 uv) { return (uv.x == 0.f || uv.x == 1.f) && (uv.y == 0.f || uv.y == 1.f); };
  for (auto* p : v)
    if (!corner(p->uv)) return false;
  if (v[0]->uv.x == v[1]->uv.x || v[0]->uv.y != v[1]->uv.y || v[1]->uv != glm::vec2(v[2]->uv.x, v[1]->uv.y) ||
      v[2]->uv.y == v[1]->uv.y || v[3]->uv != glm::vec2(v[0]->uv.x, v[2]->uv.y))
    return false;
  glm::vec2 e1 = v[1]->pos - v[0]->pos, e2 = v[3]->pos - v[0]->pos;
  float l1 = glm::length(e1), l2 = glm::length(e2);
  if (l1 < 1.f || l2 < 1.f || l1 > 4096.f || l2 > 4096.f) return false;
  if (std::abs(glm::dot(e1, e2)) > 1e-3f * l1 * l2) return false;                   // not a rectangle
  if (glm::length(v[2]->pos - (v[0]->pos + e1 + e2)) > 0.05f) return false;
  // The picture's own axes: u grows along ex, v (down the picture) along ey.
  glm::vec2 ex = e1 / l1 * (v[1]->uv.x > v[0]->uv.x ? 1.f : -1.f);
  glm::vec2 ey = e2 / l2 * (v[3]->uv.y > v[0]->uv.y ? 1.f : -1.f);
  glm::vec2 origin = v[0]->pos - ex * (v[0]->uv.x * l1) - ey * (v[0]->uv.y * l2);  // where uv (0, 0) is
  // Quantised so that a still sprite keeps one key: tenths of a degree, whole pixels.
  float turn = std::round(std::atan2(ex.y, ex.x) * 1800.f / 3.14159265f) / 10.f;
  bool mirrored = ex.x * ey.y - ex.y * ey.x < 0.f;
  glm::ivec2 size{int(std::lround(l1)), int(std::lround(l2))};
  SDL_Color tint = ToColor(v[0]->color);
  std::string key = it.sprite.art + '|' + it.sprite.variant + '|' + std::to_string(size.x) + 'x' +
                    std::to_string(size.y) + '@' + std::to_string(int(std::lround(turn * 10.f))) +
                    (mirrored ? "m|" : "|") + std::to_string(tint.r) + ',' + std::to_string(tint.g) + ',' +
                    std::to_string(tint.b);
  // The turned rectangle's corners from uv (0, 0), and their bounds.
  float r = glm::radians(turn);
  glm::vec2 qx{std::cos(r), std::sin(r)};
  glm::vec2 qy = mirrored ? glm::vec2(qx.y, -qx.x) : glm::vec2(-qx.y, qx.x);
  glm::vec2 corners[4] = {{0.f, 0.f}, qx * float(size.x), qy * float(size.y), qx * float(size.x) + qy * float(size.y)};
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (auto& p : corners) lo = glm::min(lo, p), hi = glm::max(hi, p);
  lo = glm::floor(lo);
  glm::ivec2 box = glm::ivec2(glm::ceil(hi - lo));
  const Cached* c = nullptr;
  if (auto found = exact_.find(key); found != exact_.end()) {
    found->second.used = frame_;
    c = &found->second;
  } else {
    if (!SeenAgain(key)) return false;
    Cached e;
    e.used = frame_;
    RgbaImage img;
    if (art_.RasteriseMapped(it.sprite, glm::vec2(size), qx, qy, -lo, box, img, nullptr)) {
      ++stats_.spriteRasters;
      e = Kept(img, tint);
    }
    c = &(exact_[key] = std::move(e));
  }
  if (!CanShow(*c)) return false;
  UprightQuad q;
  q.lo = glm::round(origin + lo);
  q.hi = q.lo + glm::vec2(c->w, c->h);
  q.uvLo = glm::vec2(0.f);
  q.uvHi = glm::vec2(1.f);
  Show(*c, q, {c->w, c->h}, ToRect(it.clip), ToColor(glm::vec4(1.f, 1.f, 1.f, v[0]->color.a * alpha)).a);
  ++stats_.exactCopies;
  return true;
}

bool SdlPainter::MapQuads(const DrawList& list, const DrawItem& it, float alpha) {
  // Quads that each show a whole picture in one colour (particles, a turned
  // sprite not kept yet), mapped by the blender as the triangles would be.
  if (!blend_.usable() || it.sprite.empty() || it.indexCount == 0 || it.indexCount % 6 != 0) return false;
  std::vector<MappedQuad>& quads = mapped_;
  quads.clear();
  auto unit = [](glm::vec2 uv) { return (uv.x == 0.f || uv.x == 1.f) && (uv.y == 0.f || uv.y == 1.f); };
  for (int i = it.firstIndex; i < it.firstIndex + it.indexCount; i += 6) {
    const int* ix = &list.indices[size_t(i)];
    if (ix[3] != ix[0] || ix[4] != ix[2]) return false;
    const DrawVertex &a = list.vertices[size_t(ix[0])], &b = list.vertices[size_t(ix[1])],
                     &c = list.vertices[size_t(ix[2])], &d = list.vertices[size_t(ix[5])];
    if (a.color != b.color || a.color != c.color || a.color != d.color) return false;
    if (!unit(a.uv) || !unit(b.uv) || !unit(c.uv) || !unit(d.uv) || c.uv != b.uv + d.uv - a.uv) return false;
    const glm::mat2 U(b.uv - a.uv, d.uv - a.uv);
    if (std::abs(glm::determinant(U)) < 0.5f) return false;
    const glm::mat2 A = glm::mat2(b.pos - a.pos, d.pos - a.pos) * glm::inverse(U);
    if (glm::length(c.pos - (b.pos + d.pos - a.pos)) > 0.05f + 1e-3f * glm::length(A[0] + A[1])) return false;
    glm::vec4 col = a.color;
    col.a *= alpha;
    quads.push_back({a.pos - A * a.uv, A[0], A[1], ToColor(col)});
  }
  const Cached* c = SpritePicture(it.sprite, glm::max(it.rasterSize, glm::ivec2(1)));
  if (c->pic.empty()) return true;  // reported once; drawing a blank shape instead would hide the fault
  if (!Direct()) return false;
  const SDL_Rect clip = ToRect(it.clip);
  for (const MappedQuad& m : quads) blend_.Quad(c->pic, m.o, m.ex, m.ey, clip, m.mod);
  ++stats_.mappedItems;
  return true;
}

void SdlPainter::AddTriangles(const DrawList& list, const DrawItem& it, float alpha) {
  if (FillIfRectangle(list, it, alpha) || CopyIfUpright(list, it, alpha) || CopyIfTurned(list, it, alpha) ||
      MapQuads(list, it, alpha))
    return;
  SDL_Texture* tex = nullptr;
  if (!it.sprite.empty()) {
    tex = SpriteTexture(it.sprite, glm::max(it.rasterSize, glm::ivec2(1)));
    if (!tex) return;  // reported once; drawing a blank shape instead would hide the fault
  }
  if (!batchOpen_ || tex != batchTex_ || !(it.clip == batchClip_)) {
    Flush();
    batchOpen_ = true;
    batchTex_ = tex;
    batchClip_ = it.clip;
  }
  AddItemVertices(list, it, glm::vec2(0.f), glm::vec2(1.f), alpha);
}

// A picture is kept only once it is asked for at the same size a second time
// (in this frame or the next): a tile that a tween scales, or a window being
// dragged to a new size, would otherwise make a picture every frame.
bool SdlPainter::SeenAgain(const std::string& key) {
  auto seen = seen_.find(key);
  if (seen == seen_.end() || seen->second + 1 < frame_) {
    seen_[key] = frame_;
    return false;
  }
  seen_.erase(seen);
  return true;
}

const SdlPainter::Cached* SdlPainter::GroupTexture(const DrawList& list, size_t first, glm::ivec2 size) {
  const DrawItem& g = list.items[first];
  std::string key = g.groupKey + '|' + std::to_string(size.x) + 'x' + std::to_string(size.y);
  if (auto it = groups_.find(key); it != groups_.end()) {
    it->second.used = frame_;
    return &it->second;
  }
  if (!SeenAgain(key)) return nullptr;
  Cached c;
  c.used = frame_;
  c.w = size.x;
  c.h = size.y;
  c.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
  SDL_Texture* before = SDL_GetRenderTarget(r_);
  if (c.tex && SDL_SetRenderTarget(r_, c.tex) == 0) {
    SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderClear(r_);
    // The group's items, moved and scaled onto the picture's whole pixels.
    glm::vec2 shift{g.groupRect.x, g.groupRect.y};
    glm::vec2 span{std::max(1e-3f, g.groupRect.z - g.groupRect.x), std::max(1e-3f, g.groupRect.w - g.groupRect.y)};
    glm::vec2 scale = glm::vec2(size) / span;
    for (size_t i = first; i < first + size_t(g.groupItems) && i < list.items.size(); ++i) {
      const DrawItem& it = list.items[i];
      if (it.kind != DrawItem::Kind::Triangles) continue;
      UprightQuad q;
      if (!it.sprite.empty() && FindUprightQuad(list, it, q)) {
        // Upright art (a tile's mark): rasterised at its exact size, as sharp as it gets.
        q.lo = (q.lo - shift) * scale;
        q.hi = (q.hi - shift) * scale;
        glm::ivec2 full = FullPictureSize(q);
        if (full.x > 0) {
          if (SDL_Texture* t = ExactTexture(it.sprite, full, ToColor(q.color))) {
            SDL_SetTextureAlphaMod(t, ToColor(q.color).a);
            CopyQuad(t, q, full, glm::vec2(0.f));
            SDL_DestroyTexture(t);
            continue;
          }
        }
      }
      SDL_Texture* tex = it.sprite.empty() ? nullptr : SpriteTexture(it.sprite, glm::max(it.rasterSize, glm::ivec2(1)));
      if (!it.sprite.empty() && !tex) continue;
      verts_.clear();
      idx_.clear();
      AddItemVertices(list, it, shift, scale, 1.f);
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(r_, tex, verts_.data(), int(verts_.size()), idx_.data(), int(idx_.size()));
      ++stats_.geometryCalls;
    }
    verts_.clear();
    idx_.clear();
    // The box of fully opaque pixels, when the picture has one: it can be
    // copied without blending, which is several times faster.
    std::vector<uint32_t> px(size_t(size.x) * size_t(size.y));
    if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), size.x * 4) == 0) {
      // SDL blends a layer over an opaque one dividing by 256, which leaves
      // alpha a little under 255 there, a step lower for every layer (the
      // group's parts are all at full opacity): such a pixel is opaque.
      bool snapped = false;
      for (uint32_t& p : px)
        if ((p >> 24) >= kNearlyOpaque && (p >> 24) < 255) p |= 0xFF000000u, snapped = true;
      if (snapped) SDL_UpdateTexture(c.tex, nullptr, px.data(), size.x * 4);
      auto opaque = [&](int x, int y) { return (px[size_t(y) * size_t(size.x) + size_t(x)] >> 24) == 255; };
      int x0 = size.x, y0 = size.y, x1 = -1, y1 = -1;
      for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
          if (opaque(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      bool solid = x1 >= x0 && y1 >= y0;
      for (int y = y0; solid && y <= y1; ++y)
        for (int x = x0; solid && x <= x1; ++x) solid = opaque(x, y);
      if (solid) c.opaque = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
      // Drawn from then on by the blender, straight into the surface (the
      // texture stays for drawing without it).
      if (blend_.usable()) c.pic = blend_.Make(reinterpret_cast<const uint8_t*>(px.data()), size.x, size.y, size.x * 4);
    }
    SDL_SetRenderTarget(r_, before);
    ++stats_.groupRenders;
  } else if (c.tex) {
    // No drawing into textures here: the group is drawn item by item.
    SDL_DestroyTexture(c.tex);
    c.tex = nullptr;
  }
  return &(groups_[key] = c);
}

namespace {
// True when the rectangles together cover r.
bool Covered(const SDL_Rect& r, const std::vector<SDL_Rect>& cover) {
  std::vector<SDL_Rect> left{r}, next;
  for (const SDL_Rect& c : cover) {
    next.clear();
    for (const SDL_Rect& f : left) {
      SDL_Rect in;
      if (!SDL_IntersectRect(&f, &c, &in)) {
        next.push_back(f);
        continue;
      }
      // What of f lies outside c: above, below, left and right of it.
      if (in.y > f.y) next.push_back({f.x, f.y, f.w, in.y - f.y});
      if (in.y + in.h < f.y + f.h) next.push_back({f.x, in.y + in.h, f.w, f.y + f.h - in.y - in.h});
      if (in.x > f.x) next.push_back({f.x, in.y, in.x - f.x, in.h});
      if (in.x + in.w < f.x + f.w) next.push_back({in.x + in.w, in.y, f.x + f.w - in.x - in.w, in.h});
    }
    left.swap(next);
    if (left.empty()) return true;
    if (left.size() > 32) return false;  // in pieces: not worth following
  }
  return left.empty();
}
// Rectangles and pictures that hide what lies under them: at least this many pixels.
constexpr int kLargeOccluder = 128 * 128;
constexpr size_t kOccluders = 24;  // the last ones of the frame, as the search goes back
}  // namespace

void SdlPainter::FindHidden(const DrawList& list) {
  // From the last item back: an item whose pixels all lie under opaque
  // drawing that comes after it (a camera's clear, an opaque rectangle or
  // picture) is not drawn. A window whose play area fills it, say, hides
  // the backdrop camera entirely.
  const size_t count = list.items.size();
  hidden_.assign(count, 0);
  std::vector<size_t> starts;
  for (size_t n = 0; n < count; ++n) {
    starts.push_back(n);
    const DrawItem& it = list.items[n];
    if (!it.groupKey.empty() && it.groupItems > 0) n = std::min(count, n + size_t(it.groupItems)) - 1;
  }
  std::vector<SDL_Rect> cover;
  const SDL_Rect window{0, 0, list.size.x, list.size.y};
  for (size_t k = starts.size(); k-- > 0;) {
    const size_t n = starts[k];
    const DrawItem& it = list.items[n];
    const SDL_Rect clip = ToRect(it.clip);
    const bool group = !it.groupKey.empty() && it.groupItems > 0;
    if (it.kind == DrawItem::Kind::Text) continue;  // glyphs may reach past the box
    glm::vec4 b = group ? it.groupRect : it.bounds;
    int x0 = int(std::floor(b.x)) - 1, y0 = int(std::floor(b.y)) - 1;
    SDL_Rect shown{x0, y0, int(std::ceil(b.z)) + 1 - x0, int(std::ceil(b.w)) + 1 - y0};
    if (it.kind == DrawItem::Kind::Clear) shown = clip;
    if (!SDL_IntersectRect(&shown, &clip, &shown) || !SDL_IntersectRect(&shown, &window, &shown)) continue;
    if (!cover.empty() && Covered(shown, cover)) {
      const size_t end = group ? std::min(count, n + size_t(it.groupItems)) : n + 1;
      for (size_t i = n; i < end; ++i) hidden_[i] = 1;
      ++stats_.hiddenItems;
      continue;
    }
    // What this item covers for the items before it.
    SDL_Rect solid{0, 0, 0, 0};
    UprightQuad q;
    if (it.kind == DrawItem::Kind::Clear) {
      solid = clip;
    } else if (!group && it.kind == DrawItem::Kind::Triangles && FindUprightQuad(list, it, q) && q.color.a >= 1.f) {
      if (it.sprite.empty()) {
        solid = q.Pixels();
      } else if (q.uvLo == glm::vec2(0.f) && q.uvHi == glm::vec2(1.f)) {
        // A kept picture drawn whole at its own size: its opaque box.
        glm::ivec2 full = FullPictureSize(q);
        auto found = full.x ? exact_.find(ExactKey(it, full, ToColor(q.color))) : exact_.end();
        SDL_Rect dst = q.Pixels();
        if (found != exact_.end() && found->second.w == dst.w && found->second.h == dst.h) {
          const SDL_Rect& o = found->second.opaque;
          solid = {q.flipX ? dst.x + dst.w - o.x - o.w : dst.x + o.x, q.flipY ? dst.y + dst.h - o.y - o.h : dst.y + o.y,
                   o.w, o.h};
        }
      }
      if (solid.w * solid.h < kLargeOccluder) solid = {0, 0, 0, 0};
    }
    if (cover.size() < kOccluders && solid.w > 0 && solid.h > 0 && SDL_IntersectRect(&solid, &clip, &solid))
      cover.push_back(solid);
  }
}

void SdlPainter::Draw(const DrawList& list) {
  ++frame_;
  FindHidden(list);
  for (size_t n = 0; n < list.items.size(); ++n) {
    const DrawItem& it = list.items[n];
    if (hidden_[n]) continue;
    if (!it.groupKey.empty() && it.groupItems > 0) {
      Flush();
      const glm::vec4& gr = it.groupRect;
      int x0 = int(std::lround(gr.x)), y0 = int(std::lround(gr.y));
      glm::ivec2 size{std::max(1, int(std::lround(gr.z)) - x0), std::max(1, int(std::lround(gr.w)) - y0)};
      size_t end = std::min(list.items.size(), n + size_t(it.groupItems));
      if (size.x <= 4096 && size.y <= 4096) {
        const Cached* g = GroupTexture(list, n, size);
        if (g && !g->pic.empty() && Direct()) {
          blend_.Copy(g->pic, {0, 0, size.x, size.y}, {x0, y0, size.x, size.y}, ToRect(it.clip),
                      {255, 255, 255, ToColor(glm::vec4(1.f, 1.f, 1.f, it.groupAlpha)).a});
          ++stats_.groupCopies;
          n = end - 1;
          continue;
        }
        if (g && g->tex) {
          SDL_Rect clip = ToRect(it.clip);
          SDL_RenderSetClipRect(r_, &clip);
          Uint8 alpha = ToColor(glm::vec4(1.f, 1.f, 1.f, it.groupAlpha)).a;
          SDL_SetTextureAlphaMod(g->tex, alpha);
          const SDL_Rect& o = g->opaque;
          if (software_ && alpha == 255 && o.w > 0) {
            // The opaque box without blending, the four strips around it with
            // (a graphics card blends for nothing: one copy there).
            SDL_Rect parts[5] = {o,
                                 {0, 0, size.x, o.y},
                                 {0, o.y + o.h, size.x, size.y - o.y - o.h},
                                 {0, o.y, o.x, o.h},
                                 {o.x + o.w, o.y, size.x - o.x - o.w, o.h}};
            for (int p = 0; p < 5; ++p) {
              const SDL_Rect& src = parts[p];
              if (src.w <= 0 || src.h <= 0) continue;
              SDL_SetTextureBlendMode(g->tex, p == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
              SDL_Rect dst{x0 + src.x, y0 + src.y, src.w, src.h};
              SDL_RenderCopy(r_, g->tex, &src, &dst);
            }
          } else {
            SDL_SetTextureBlendMode(g->tex, SDL_BLENDMODE_BLEND);
            SDL_Rect dst{x0, y0, size.x, size.y};
            SDL_RenderCopy(r_, g->tex, nullptr, &dst);
          }
          ++stats_.groupCopies;
          n = end - 1;
          continue;
        }
      }
      // Too large to keep, or no drawing into textures: the items one by one.
      for (size_t i = n; i < end; ++i)
        if (list.items[i].kind == DrawItem::Kind::Triangles) AddTriangles(list, list.items[i], it.groupAlpha);
      n = end - 1;
      continue;
    }
    switch (it.kind) {
      case DrawItem::Kind::Clear: {
        Flush();
        SDL_Rect clip = ToRect(it.clip);
        SDL_RenderSetClipRect(r_, &clip);
        SDL_Color c = ToColor(it.clearColor);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(r_, &clip);
        break;
      }
      case DrawItem::Kind::Text: {
        Flush();
        SDL_Rect clip = ToRect(it.clip);
        SDL_RenderSetClipRect(r_, &clip);
        PaintText(list.texts[size_t(it.text)], clip);
        break;
      }
      case DrawItem::Kind::Triangles:
        AddTriangles(list, it, 1.f);
        break;
    }
  }
  Flush();
  SDL_RenderSetClipRect(r_, nullptr);
  Evict();
  fonts_.Trim(kFontSizesKept);
  stats_.spriteCache = sprites_.size();
  stats_.textCache = texts_.size();
  stats_.groupCache = groups_.size();
}

void SdlPainter::Evict() {
  auto sweep = [&](std::map<std::string, Cached>& m) {
    if (m.size() < kCacheSoftLimit && !software_) return;
    for (auto it = m.begin(); it != m.end();) {
      if (frame_ - it->second.used > kKeepFrames) {
        if (it->second.tex) SDL_DestroyTexture(it->second.tex);
        it = m.erase(it);
      } else {
        ++it;
      }
    }
  };
  sweep(sprites_);
  sweep(texts_);
  sweep(groups_);
  sweep(exact_);
  // Past the memory budget (a window dragged through many sizes leaves a set
  // of textures at each), the textures unused longest go first; nothing drawn
  // in this frame goes.
  using Map = std::map<std::string, Cached>;
  Map* maps[] = {&sprites_, &texts_, &groups_, &exact_};
  size_t bytes = 0, drawn = 0;
  for (Map* m : maps)
    for (auto& [k, c] : *m) {
      bytes += c.bytes();
      if (c.used == frame_) drawn += c.bytes();
    }
  stats_.frameTextureBytes = drawn;
  const size_t budget = software_ ? kSoftwareTextureBudget : kTextureBudget;
  if (bytes > budget) {
    struct Old {
      uint64_t used;
      Map* map;
      Map::iterator at;
    };
    std::vector<Old> old;
    for (Map* m : maps)
      for (auto it = m->begin(); it != m->end(); ++it)
        if (it->second.used < frame_) old.push_back({it->second.used, m, it});
    std::sort(old.begin(), old.end(), [](const Old& a, const Old& b) { return a.used < b.used; });
    for (const Old& o : old) {
      if (bytes <= budget) break;
      bytes -= o.at->second.bytes();
      if (o.at->second.tex) SDL_DestroyTexture(o.at->second.tex);
      o.map->erase(o.at);
    }
  }
  stats_.textureBytes = bytes;
  for (auto it = seen_.begin(); it != seen_.end();) it = it->second + 1 < frame_ ? seen_.erase(it) : std::next(it);
}

}  // namespace eng::sdl
