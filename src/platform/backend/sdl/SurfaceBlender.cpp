/*
 * Blends pictures and one-colour rectangles straight into the pixels of a 32-bit SDL surface. Make
 * turns straight-alpha RGBA into premultiplied pixels in the surface's channel order, and Copy and
 * Quad pick source pixels from such a picture row by row and pass each run to BlendRow. BlendRow
 * takes eight pixels at a time with AVX2, four with SSE2, or one in plain code; Fill has its own
 * arithmetic. The constructor takes the channel shifts from the surface, so a picture suits only
 * surfaces with the same shifts. Copy and Quad share the scratch row line_, so one blender cannot
 * draw from two threads at once.
 */
#include "platform/backend/sdl/SurfaceBlender.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define DD_BLEND_AVX2 1  // eight pixels at a time where the processor has AVX2, chosen at run time
#endif

namespace eng::sdl {

namespace {

// x / 255, rounded, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
  // Adding x >> 8 turns the division by 256 into one by 255. For 20100 (78.8 when divided): 20228
  // + 79 = 20307, and 20307 >> 8 = 79.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

#if !defined(__SSE2__)
// Each byte of a premultiplied pixel times the factor in the same byte, / 255.
inline uint32_t Modulate(uint32_t s, uint32_t f) {
  uint32_t out = 0;
  for (int k = 0; k < 32; k += 8) out |= Div255(((s >> k) & 255u) * ((f >> k) & 255u)) << k;
  return out;
}

// Premultiplied s over d: s + d * (255 - s alpha) / 255, two bytes at a time.
inline uint32_t Over(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return d;
  const uint32_t inv = 255 - a;
  // Red and blue sit 16 bits apart, so both are multiplied at once. The largest value, 255 * 255 +
  // 128 = 65153, still fits 16 bits and cannot carry into its neighbour.
  uint32_t rb = (d & 0x00FF00FFu) * inv + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  uint32_t ag = ((d >> 8) & 0x00FF00FFu) * inv + 0x00800080u;
  // This pair was shifted down by 8 before the multiplication, so its results already lie in the
  // high bytes and need no final shift.
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  // No byte can overflow as long as s is premultiplied: its colour is at most its alpha, and the
  // scaled d is at most 255 - alpha.
  return s + (rb | ag);
}
#endif

#if defined(__SSE2__)
inline __m128i Div255x8(__m128i x) {
  // The lanes are unsigned: 65153 would be negative as a signed number, hence the logical shifts
  // below.
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
#endif

#if defined(__SSE2__)
// Four pixels of s (times f unless plain) over four of d.
inline void Blend4(uint32_t* d, const uint32_t* s, __m128i f16, bool plain) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i amask = _mm_set1_epi32(int(0xFF000000u));
  const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i a = _mm_and_si128(sv, amask);
  // Alpha alone decides, because a premultiplied pixel with alpha 0 has no colour to add either.
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) return;  // four clear pixels
  // Only for plain rows: a factor below 255 would make opaque source pixels translucent, and they
  // could no longer replace d.
  if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(a, amask)) == 0xFFFF) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), sv);
    return;
  }
  __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
  if (!plain) {
    slo = Div255x8(_mm_mullo_epi16(slo, f16));
    shi = Div255x8(_mm_mullo_epi16(shi, f16));
  }
  const __m128i full = _mm_set1_epi16(255);
  // Copies each pixel's alpha, the highest of its four lanes, into all four, so one multiplication
  // scales the whole pixel of d. It is read after the factors are applied, so opacity counts.
  const __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  __m128i dlo = _mm_unpacklo_epi8(dv, zero), dhi = _mm_unpackhi_epi8(dv, zero);
  dlo = _mm_add_epi16(Div255x8(_mm_mullo_epi16(dlo, _mm_sub_epi16(full, alo))), slo);
  dhi = _mm_add_epi16(Div255x8(_mm_mullo_epi16(dhi, _mm_sub_epi16(full, ahi))), shi);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(dlo, dhi));
}
#endif

#if defined(DD_BLEND_AVX2)
// The attribute lets this function use AVX2 while the rest of the file is built without it, so it
// may run only after kAvx2 has been tested.
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
  x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// Blend4 for eight pixels.
__attribute__((target("avx2"))) int Blend8s(uint32_t* d, const uint32_t* s, int n, uint32_t f, bool plain) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i amask = _mm256_set1_epi32(int(0xFF000000u));
  const __m256i f16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(f)), zero);
  const __m256i full = _mm256_set1_epi16(255);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i a = _mm256_and_si256(sv, amask);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
    if (plain && _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, amask)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), sv);
      continue;
    }
    __m256i slo = _mm256_unpacklo_epi8(sv, zero), shi = _mm256_unpackhi_epi8(sv, zero);
    if (!plain) {
      slo = Div255x16(_mm256_mullo_epi16(slo, f16));
      shi = Div255x16(_mm256_mullo_epi16(shi, f16));
    }
    const __m256i alo =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(slo, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i ahi =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(shi, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    // Unpacking works within each 128-bit half, and so does the packing below, so the pixels come
    // back in their original order.
    __m256i dlo = _mm256_unpacklo_epi8(dv, zero), dhi = _mm256_unpackhi_epi8(dv, zero);
    dlo = _mm256_add_epi16(Div255x16(_mm256_mullo_epi16(dlo, _mm256_sub_epi16(full, alo))), slo);
    dhi = _mm256_add_epi16(Div255x16(_mm256_mullo_epi16(dhi, _mm256_sub_epi16(full, ahi))), shi);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(dlo, dhi));
  }
  // The largest multiple of 8 not above n; the caller carries on from there.
  return i;  // pixels done
}
// The init call fills in the processor data that the second call reads, so it must come first.
const bool kAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

// Blends n premultiplied pixels of s, each byte times f's (f all 255: as
// they are), over d.
void BlendRow(uint32_t* d, const uint32_t* s, int n, uint32_t f) {
  // n may be 0, which Copy passes when an opaque run reaches the edge of its row.
  const bool plain = f == 0xFFFFFFFFu;
#if defined(__SSE2__)
  const __m128i f16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(f)), _mm_setzero_si128());
  int i = 0;
#if defined(DD_BLEND_AVX2)
  if (kAvx2 && n >= 8) i = Blend8s(d, s, n, f, plain);
#endif
  for (; i + 4 <= n; i += 4) Blend4(d + i, s + i, f16, plain);
  if (i < n) {
    // The last one to three pixels as a block of four (clear ones change nothing).
    uint32_t sb[4] = {0, 0, 0, 0}, db[4] = {0, 0, 0, 0};
    // With n = 23 and AVX2, 16 pixels are done above, then 4, and 3 are left here. The detour
    // through sb and db keeps reads and writes inside the row, where a full block would touch
    // pixels beyond the clip.
    const int k = n - i;
    for (int j = 0; j < k; ++j) sb[j] = s[i + j], db[j] = d[i + j];
    Blend4(db, sb, f16, plain);
    for (int j = 0; j < k; ++j) d[i + j] = db[j];
  }
#else
  for (int i = 0; i < n; ++i) d[i] = Over(plain ? s[i] : Modulate(s[i], f), d[i]);
#endif
}

}  // namespace

SurfaceBlender::SurfaceBlender(SDL_Surface* s) {
  // The pixels are accessed without locking, so a surface that needs a lock is refused. Any
  // refusal returns before s_ is set, and the drawing methods do nothing while s_ is null.
  if (!s || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return;
  const SDL_PixelFormat* f = s->format;
  // The alpha byte (or the unused one) must be the highest: the blend finds it there.
  if ((f->Amask && f->Amask != 0xFF000000u) || ((f->Rmask | f->Gmask | f->Bmask) & 0xFF000000u)) return;
  shift_[0] = f->Rshift;
  shift_[1] = f->Gshift;
  shift_[2] = f->Bshift;
  s_ = s;
}

// The pitch is in bytes and may exceed w * 4. The tint's alpha is not used; opacity comes later,
// through Copy's or Quad's mod.
Picture SurfaceBlender::Make(const uint8_t* rgba, int w, int h, int pitch, SDL_Color tint) const {
  Picture p;
  if (w <= 0 || h <= 0) return p;
  p.w = w;
  p.h = h;
  p.px.resize(size_t(w) * size_t(h));
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = rgba + size_t(y) * size_t(pitch);
    uint32_t* out = &p.px[size_t(y) * size_t(w)];
    for (int x = 0; x < w; ++x) {
      const uint32_t a = row[x * 4 + 3];
      if (a == 0) {
        out[x] = 0;
        continue;
      }
      // Tint first, then alpha. Red 200 with tint 128 gives 100, and at alpha 100 the stored byte
      // is 39.
      const uint32_t r = Div255(Div255(row[x * 4] * tint.r) * a), g = Div255(Div255(row[x * 4 + 1] * tint.g) * a),
                     b = Div255(Div255(row[x * 4 + 2] * tint.b) * a);
      out[x] = r << shift_[0] | g << shift_[1] | b << shift_[2] | a << 24;
      if (a == 255) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  // The opaque box only when every pixel in it is opaque.
  bool solid = x1 >= x0 && y1 >= y0;
  // A single translucent pixel inside the bounds drops the whole box, since Copy overwrites the
  // surface there without blending. With no opaque pixel at all, x1 is still -1 and solid starts
  // false.
  for (int y = y0; solid && y <= y1; ++y)
    for (int x = x0; solid && x <= x1; ++x) solid = (p.px[size_t(y) * size_t(w) + size_t(x)] >> 24) == 255;
  if (solid) p.opaque = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  return p;
}

namespace {
// The factors that a modulating colour puts on a premultiplied pixel's bytes:
// colour times tint times opacity, alpha times opacity.
uint32_t Factors(SDL_Color mod, const int shift[3]) {
  // Opacity goes into the colour factors too, so that the result stays premultiplied. White at
  // alpha 128 gives 128 in all four bytes; opaque white gives 0xFFFFFFFF, which BlendRow takes as
  // plain.
  return Div255(uint32_t(mod.r) * mod.a) << shift[0] | Div255(uint32_t(mod.g) * mod.a) << shift[1] |
         Div255(uint32_t(mod.b) * mod.a) << shift[2] | uint32_t(mod.a) << 24;
}
// False when nothing is left. Copy, Quad and Fill rely on out to keep their writes inside the
// surface.
bool Clip(SDL_Rect r, const SDL_Rect& clip, const SDL_Surface* s, SDL_Rect& out) {
  const SDL_Rect whole{0, 0, s->w, s->h};
  return SDL_IntersectRect(&r, &clip, &out) && SDL_IntersectRect(&out, &whole, &out);
}
uint32_t* Row(SDL_Surface* s, int y) {
  // The pitch counts bytes, so the offset is added before the cast to 32-bit pixels.
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
}
}  // namespace

void SurfaceBlender::Copy(const Picture& p, SDL_Rect src, SDL_Rect dst, const SDL_Rect& clip, SDL_Color mod,
                          bool flipX, bool flipY) {
  if (!s_ || p.empty() || mod.a == 0 || src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
  // The source part inside the picture.
  if (src.x < 0 || src.y < 0 || src.x + src.w > p.w || src.y + src.h > p.h) return;
  SDL_Rect area;
  if (!Clip(dst, clip, s_, area)) return;
  const uint32_t f = Factors(mod, shift_);
  // Columns then map one to one and the picture's row can be read in place. Vertical scaling and
  // flipY only choose which row that is.
  const bool straight = src.w == dst.w && !flipX;
  std::vector<uint32_t>& tmp = line_;
  if (!straight && tmp.size() < size_t(area.w)) tmp.resize(size_t(area.w));
  for (int y = area.y; y < area.y + area.h; ++y) {
    // Counted from the top of dst, not of the clipped area, so clipping cuts the picture without
    // shifting it.
    int j = y - dst.y;
    if (flipY) j = dst.h - 1 - j;
    // Nearest row, sampled at the centre of the target pixel: 10 source rows on 4 target rows take
    // rows 1, 3, 6 and 8. The result stays below src.h, and 64 bits keep the product from
    // overflowing.
    const int sy = src.y + (src.h == dst.h ? j : int((int64_t(j) * 2 + 1) * src.h / (int64_t(dst.h) * 2)));
    const uint32_t* srow = &p.px[size_t(sy) * size_t(p.w)];
    const uint32_t* line;
    if (straight) {
      const int cs = src.x + (area.x - dst.x), ce = cs + area.w;
      const SDL_Rect& o = p.opaque;
      uint32_t* out = Row(s_, y) + area.x;
      if (f == 0xFFFFFFFFu && sy >= o.y && sy < o.y + o.h && o.x < ce && o.x + o.w > cs) {
        // Where the picture is opaque, its pixels as they are.
        const int m0 = std::max(cs, o.x), m1 = std::min(ce, o.x + o.w);
        // The row falls into three runs: blended, copied, blended. With columns 0 to 99 shown and
        // an opaque box from 10 to 89, that is 10, 80 and 10 pixels.
        BlendRow(out, srow + cs, m0 - cs, f);
        std::memcpy(out + (m0 - cs), srow + m0, size_t(m1 - m0) * 4);
        BlendRow(out + (m1 - cs), srow + m1, ce - m1, f);
        continue;
      }
      line = srow + cs;
    } else {
      for (int x = area.x; x < area.x + area.w; ++x) {
        int i = x - dst.x;
        if (flipX) i = dst.w - 1 - i;
        const int sx = src.w == dst.w ? i : int((int64_t(i) * 2 + 1) * src.w / (int64_t(dst.w) * 2));
        tmp[size_t(x - area.x)] = srow[src.x + sx];
      }
      line = tmp.data();
    }
    BlendRow(Row(s_, y) + area.x, line, area.w, f);
  }
}

void SurfaceBlender::Quad(const Picture& p, glm::vec2 o, glm::vec2 ex, glm::vec2 ey, const SDL_Rect& clip,
                          SDL_Color mod) {
  if (!s_ || p.empty() || mod.a == 0) return;
  const float det = ex.x * ey.y - ex.y * ey.x;
  // A quad squashed to a line or a point has no inverse to map pixels back with.
  if (std::abs(det) < 1e-6f) return;
  glm::vec2 lo = glm::min(glm::min(o, o + ex), glm::min(o + ey, o + ex + ey));
  glm::vec2 hi = glm::max(glm::max(o, o + ex), glm::max(o + ey, o + ex + ey));
  const int bx0 = int(std::floor(lo.x)), by0 = int(std::floor(lo.y));
  // The box may be a pixel too large; the run computed for each row decides what is drawn.
  SDL_Rect box{bx0, by0, int(std::ceil(hi.x)) - bx0 + 1, int(std::ceil(hi.y)) - by0 + 1};
  SDL_Rect area;
  if (!Clip(box, clip, s_, area)) return;
  const uint32_t f = Factors(mod, shift_);
  // u, v of a window point: the inverse of o + u ex + v ey.
  const float dux = ey.y / det, duy = -ey.x / det, dvx = -ex.y / det, dvy = ex.x / det;
  std::vector<uint32_t>& tmp = line_;
  if (tmp.size() < size_t(area.w)) tmp.resize(size_t(area.w));
  // Texel steps along a row, in 1/65536 of a texel.
  const float tw = float(p.w) * 65536.f, th = float(p.h) * 65536.f;
  // A picture 64 texels wide on an upright quad 128 pixels wide gives dU = 32768, half a texel per
  // pixel.
  const int32_t dU = int32_t(dux * tw), dV = int32_t(dvx * th);
  const int32_t maxU = (p.w << 16) - 1, maxV = (p.h << 16) - 1;
  // An inverse of 0 marks a coordinate that does not change along a row, as v on an upright quad.
  const float iux = std::abs(dux) < 1e-12f ? 0.f : 1.f / dux, ivx = std::abs(dvx) < 1e-12f ? 0.f : 1.f / dvx;
  const float px0 = float(area.x) + 0.5f - o.x;
  for (int y = area.y; y < area.y + area.h; ++y) {
    const float py = float(y) + 0.5f - o.y;
    // u and v at the row's first pixel centre, and the run of pixels where both lie in [0, 1).
    const float u0 = dux * px0 + duy * py, v0 = dvx * px0 + dvy * py;
    float a = 0.f, b = float(area.w);
    auto limit = [&](float start, float inv) {
      if (inv == 0.f) {
        // The coordinate is the same for the whole row, so the row is either unlimited by it or,
        // with b = -1, empty.
        if (start < 0.f || start >= 1.f) b = -1.f;
        return;
      }
      // Where the coordinate reaches 0 and 1, in pixels from the row's start; a negative step
      // swaps the two. A start of -0.25 with a step of 0.125 gives 2 and 10, so pixels 2 to 9.
      float t0 = -start * inv, t1 = (1.f - start) * inv;
      if (t0 > t1) std::swap(t0, t1);
      a = std::max(a, t0);
      b = std::min(b, t1);
    };
    limit(u0, iux);
    limit(v0, ivx);
    // Both ends round up, so a pixel centre exactly on a shared edge goes to the quad that begins
    // there, not the one that ends there. The small slack absorbs float error.
    const int first = std::max(0, int(std::ceil(a - 1e-4f))), last = std::min(area.w, int(std::ceil(b - 1e-4f)));
    if (last <= first) continue;
    // Computed afresh for each row, so the rounding error of dU and dV adds up only along one run.
    int32_t U = int32_t((u0 + dux * float(first)) * tw), V = int32_t((v0 + dvx * float(first)) * th);
    const uint32_t* px = p.px.data();
    for (int i = first; i < last; ++i, U += dU, V += dV) {
      // The slack and the rounded steps can carry U or V slightly outside the picture; the clamp
      // keeps the index within it.
      const int32_t tx = std::clamp(U, 0, maxU) >> 16, ty = std::clamp(V, 0, maxV) >> 16;
      tmp[size_t(i - first)] = px[ty * p.w + tx];
    }
    BlendRow(Row(s_, y) + area.x + first, tmp.data(), last - first, f);
  }
}

void SurfaceBlender::Fill(const SDL_Rect& r, const SDL_Rect& clip, SDL_Color c) {
  // One rounding per byte, as SDL blends a rectangle: (dst (255 - a) + colour a + 127) / 255.
  if (!s_ || c.a == 0) return;
  SDL_Rect area;
  if (!Clip(r, clip, s_, area)) return;
  // Unlike a picture's pixels, c is not premultiplied; its alpha is multiplied in here.
  const uint32_t a = c.a, keep = 255 - a;
  // What each byte of a pixel gets added, by its place in the pixel's 32 bits.
  uint32_t add[4] = {0, 0, 0, 255 * a + 127};  // alpha as SDL blends it
  const uint8_t rgb[3] = {c.r, c.g, c.b};
  // A shift of 16 puts the channel in add[2]. Colour 200 at alpha 128 over 100 gives (100 * 127 +
  // 200 * 128 + 127) / 255 = 150.
  for (int i = 0; i < 3; ++i) add[shift_[i] / 8] = rgb[i] * a + 127;
#if defined(__SSE2__)
  // Little-endian bytes: lane k of a pixel is bits 8k.
  const __m128i addv = _mm_setr_epi16(short(add[0]), short(add[1]), short(add[2]), short(add[3]), short(add[0]),
                                      short(add[1]), short(add[2]), short(add[3]));
  // The sums reach at most 255 * 255 + 127 = 65152, so they fit the unsigned 16-bit lanes and the
  // range of div.
  const __m128i keepv = _mm_set1_epi16(short(keep)), one = _mm_set1_epi16(1), zero = _mm_setzero_si128();
  // x / 255 rounded down, exactly, for x below 65536.
  auto div = [&](__m128i x) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8); };
#endif
  for (int y = area.y; y < area.y + area.h; ++y) {
    uint32_t* row = Row(s_, y) + area.x;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= area.w; x += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      const __m128i lo = div(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keepv), addv));
      const __m128i hi = div(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keepv), addv));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    // The last pixels of a row, or all of them without SSE2. The formula gives the same values as
    // the vector loop, so no seam shows.
    for (; x < area.w; ++x) {
      uint32_t v = 0;
      for (int k = 0; k < 4; ++k) v |= ((((row[x] >> (8 * k)) & 255u) * keep + add[k]) / 255) << (8 * k);
      row[x] = v;
    }
  }
}

}  // namespace eng::sdl
