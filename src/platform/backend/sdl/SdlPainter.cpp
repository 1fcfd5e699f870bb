#include "platform/backend/sdl/SdlPainter.hpp"

#include <algorithm>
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

// Textures not drawn for this many frames go when the cache grows large.
constexpr uint64_t kKeepFrames = 90;
constexpr size_t kCacheSoftLimit = 600;
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* r, SvgArt& art, SdlFonts& fonts) : r_(r), art_(art), fonts_(fonts) {}

SdlPainter::~SdlPainter() { ClearCaches(); }

void SdlPainter::ClearCaches() {
  for (auto& [k, c] : sprites_)
    if (c.tex) SDL_DestroyTexture(c.tex);
  for (auto& [k, c] : texts_)
    if (c.tex) SDL_DestroyTexture(c.tex);
  sprites_.clear();
  texts_.clear();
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

const SdlPainter::Cached* SdlPainter::LineTexture(const std::string& line, int px, bool bold) {
  std::string key = std::to_string(px) + (bold ? "b|" : "|") + line;
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.used = frame_;
    return &it->second;
  }
  Cached c;
  c.used = frame_;
  if (TTF_Font* f = fonts_.At(px, bold)) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) {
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
    // Untextured triangles blend with the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, batchTex_, verts_.data(), int(verts_.size()), idx_.data(), int(idx_.size()));
    ++stats_.geometryCalls;
  }
  verts_.clear();
  idx_.clear();
  batchOpen_ = false;
}

void SdlPainter::PaintText(const eng::DrawText& t) {
  int px = std::max(1, int(std::lround(t.pixelSize)));
  TTF_Font* f = fonts_.At(px, t.bold);
  if (!f) return;
  auto lines = fonts_.Layout(t.text, px, t.bold, t.wrap ? t.boxSize.x : 0.f);
  float skip = float(TTF_FontLineSkip(f)) * std::max(0.1f, t.lineSpacing);
  float blockH = skip * float(lines.size() - 1) + float(TTF_FontHeight(f));
  float y = t.alignV == 0 ? 0.f : t.alignV == 1 ? (t.boxSize.y - blockH) * 0.5f : t.boxSize.y - blockH;
  SDL_Color col = ToColor(t.color);
  for (auto& line : lines) {
    if (!line.empty()) {
      const Cached* c = LineTexture(line, px, t.bold);
      if (c && c->tex) {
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

void SdlPainter::Draw(const DrawList& list) {
  ++frame_;
  for (const DrawItem& it : list.items) {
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
        PaintText(list.texts[size_t(it.text)]);
        break;
      }
      case DrawItem::Kind::Triangles: {
        SDL_Texture* tex = nullptr;
        if (!it.sprite.empty()) {
          tex = SpriteTexture(it.sprite, glm::max(it.rasterSize, glm::ivec2(1)));
          if (!tex) break;  // reported once; drawing a blank shape instead would hide the fault
        }
        if (!batchOpen_ || tex != batchTex_ || !(it.clip == batchClip_)) {
          Flush();
          batchOpen_ = true;
          batchTex_ = tex;
          batchClip_ = it.clip;
        }
        // An item's vertices are added together, so its indices span one range.
        int lo = INT32_MAX, hi = -1;
        for (int i = it.firstIndex; i < it.firstIndex + it.indexCount; ++i) {
          lo = std::min(lo, list.indices[size_t(i)]);
          hi = std::max(hi, list.indices[size_t(i)]);
        }
        int base = int(verts_.size()) - lo;
        for (int v = lo; v <= hi; ++v) {
          const DrawVertex& d = list.vertices[size_t(v)];
          verts_.push_back({{d.pos.x, d.pos.y}, ToColor(d.color), {d.uv.x, d.uv.y}});
        }
        for (int i = it.firstIndex; i < it.firstIndex + it.indexCount; ++i) idx_.push_back(list.indices[size_t(i)] + base);
        break;
      }
    }
  }
  Flush();
  SDL_RenderSetClipRect(r_, nullptr);
  Evict();
  stats_.spriteCache = sprites_.size();
  stats_.textCache = texts_.size();
}

void SdlPainter::Evict() {
  auto sweep = [&](std::map<std::string, Cached>& m) {
    if (m.size() < kCacheSoftLimit) return;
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
}

}  // namespace eng::sdl
