#include "platform/render/TileLook.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/text/Decimal.hpp"

namespace eng {

namespace {
void AppendTileParts(DrawList& out, const Material& mat, glm::vec4 base, const Projector& P, glm::vec2 c,
                     glm::vec2 size, const PixelRect& clip);
glm::vec4 Lighten(glm::vec4 c, float k) { return {glm::mix(glm::vec3(c), glm::vec3(1.f), k), c.a}; }
glm::vec4 Darken(glm::vec4 c, float k) { return {glm::vec3(c) * (1.f - k), c.a}; }
glm::vec4 WithAlpha(glm::vec4 c, float a) { return {glm::vec3(c), a}; }

// Appends a number to a picture's key, exactly (the shortest text that reads back the same).
void AddNumber(std::string& key, float v) {
  key += ShortestText(v);
  key += ',';
}
}  // namespace

void AppendTile(DrawList& out, const Material& mat, const Projector& P, glm::vec2 c, glm::vec2 size,
                const PixelRect& clip) {
  const glm::vec4 base = mat.color;
  if (base.a <= 0.f) return;
  if (mat.look == Material::Look::Flat) {
    glm::vec2 h = size * 0.5f;
    out.BeginTriangles(DrawItem::Source::Mesh, clip);
    int a = out.AddVertex(P(c + glm::vec2(-h.x, h.y)), base);
    int b = out.AddVertex(P(c + glm::vec2(h.x, h.y)), base);
    int d = out.AddVertex(P(c + glm::vec2(h.x, -h.y)), base);
    int e = out.AddVertex(P(c + glm::vec2(-h.x, -h.y)), base);
    out.AddQuad(a, b, d, e);
    out.EndTriangles();
    return;
  }
  // An upright tile (any scale, no rotation) is one picture that a painter can
  // keep: it is drawn at full opacity and the group carries the opacity.
  const glm::vec2 h = size * 0.5f;
  const glm::vec2 q0 = P(c + glm::vec2(-h.x, h.y)), q1 = P(c + glm::vec2(h.x, h.y)), q3 = P(c + glm::vec2(-h.x, -h.y));
  const bool upright = std::abs(q1.y - q0.y) < 1e-3f && std::abs(q3.x - q0.x) < 1e-3f;
  const float alpha = base.a;
  const glm::vec4 body = upright ? glm::vec4(glm::vec3(base), 1.f) : base;
  const glm::vec2 lo = glm::min(q0, glm::min(q1, q3)), hi = glm::max(q0, glm::max(q1, q3));
  if (upright && (hi.x <= float(clip.x) || hi.y <= float(clip.y) || lo.x >= float(clip.x + clip.w) ||
                  lo.y >= float(clip.y + clip.h)))
    return;  // wholly outside
  const size_t firstItem = out.items.size();
  // A kept picture must be whole even when the window shows only part of the
  // tile (its mark may be outside now and inside a frame later).
  out.keepOffClip = upright;
  AppendTileParts(out, mat, body, P, c, size, clip);
  out.keepOffClip = false;
  if (!upright || out.items.size() == firstItem) return;
  DrawItem& g = out.items[firstItem];
  g.groupItems = int(out.items.size() - firstItem);
  g.groupRect = {lo.x, lo.y, hi.x, hi.y};
  g.groupAlpha = alpha;
  auto q = [](float v) { return std::to_string(int(std::lround(std::clamp(v, 0.f, 1.f) * 255.f))); };
  // Flips change the picture (the light comes from the top left of the screen either way).
  bool flipX = q1.x < q0.x, flipY = q3.y < q0.y;
  const Material::Shading& s = mat.shading;
  std::string key = "tile|";
  for (float v : {s.gap, s.outline, s.bevel, s.top, s.left, s.right, s.bottom, s.faceTop, s.faceBottom, s.gloss})
    AddNumber(key, v);
  key += '|' + q(base.r) + ',' + q(base.g) + ',' + q(base.b) + '|' + mat.mark.art + '#' + mat.mark.variant + '|';
  AddNumber(key, mat.markSize);
  key += q(mat.markColor.r) + ',' + q(mat.markColor.g) + ',' + q(mat.markColor.b) + ',' + q(mat.markColor.a) +
         (flipX ? "|fx" : "") + (flipY ? "|fy" : "");
  g.groupKey = std::move(key);
}

namespace {
// The tile's triangles and its mark, in the colour `base`.
void AppendTileParts(DrawList& out, const Material& mat, glm::vec4 base, const Projector& P, glm::vec2 c,
                     glm::vec2 size, const PixelRect& clip) {
  const Material::Shading& s = mat.shading;
  const float side = std::min(size.x, size.y);
  // Half sizes of the nested squares: outline, bevel's outer edge, face.
  glm::vec2 o = size * 0.5f - s.gap * side;
  glm::vec2 b = o - s.outline * side;
  glm::vec2 f = b - s.bevel * side;

  out.BeginTriangles(DrawItem::Source::Mesh, clip);
  auto V = [&](glm::vec2 p, glm::vec4 col) { return out.AddVertex(P(c + p), col); };
  // Dark outline, so neighbouring tiles read as separate blocks.
  glm::vec4 line = Darken(base, 0.62f);
  out.AddQuad(V({-o.x, o.y}, line), V({o.x, o.y}, line), V({o.x, -o.y}, line), V({-o.x, -o.y}, line));
  // The bevel: light from the top left.
  glm::vec4 top = Lighten(base, s.top), left = Lighten(base, s.left);
  glm::vec4 right = Darken(base, s.right), bottom = Darken(base, s.bottom);
  out.AddQuad(V({-b.x, b.y}, top), V({b.x, b.y}, top), V({f.x, f.y}, top), V({-f.x, f.y}, top));
  out.AddQuad(V({b.x, b.y}, right), V({b.x, -b.y}, right), V({f.x, -f.y}, right), V({f.x, f.y}, right));
  out.AddQuad(V({b.x, -b.y}, bottom), V({-b.x, -b.y}, bottom), V({-f.x, -f.y}, bottom), V({f.x, -f.y}, bottom));
  out.AddQuad(V({-b.x, -b.y}, left), V({-b.x, b.y}, left), V({-f.x, f.y}, left), V({-f.x, -f.y}, left));
  // The face, shaded from top to bottom.
  glm::vec4 ft = Lighten(base, s.faceTop), fb = Darken(base, s.faceBottom);
  out.AddQuad(V({-f.x, f.y}, ft), V({f.x, f.y}, ft), V({f.x, -f.y}, fb), V({-f.x, -f.y}, fb));
  // A soft highlight band over the upper part of the face.
  float gy = f.y - 0.42f * 2.f * f.y;
  glm::vec4 g0 = glm::vec4(1.f, 1.f, 1.f, s.gloss * base.a), g1 = glm::vec4(1.f, 1.f, 1.f, 0.f);
  out.AddQuad(V({-f.x, f.y}, g0), V({f.x, f.y}, g0), V({f.x, gy}, g1), V({-f.x, gy}, g1));
  out.EndTriangles();

  if (mat.mark.empty()) return;
  glm::vec2 mh = f * mat.markSize;  // the mark sits in the middle of the face
  glm::vec4 tint = WithAlpha(mat.markColor, mat.markColor.a * base.a);
  glm::vec2 p0 = P(c + glm::vec2(-mh.x, mh.y)), p1 = P(c + glm::vec2(mh.x, mh.y));
  glm::vec2 p2 = P(c + glm::vec2(mh.x, -mh.y)), p3 = P(c + glm::vec2(-mh.x, -mh.y));
  glm::vec2 shown{glm::length(p1 - p0), glm::length(p3 - p0)};
  out.BeginTriangles(DrawItem::Source::Mesh, clip, mat.mark, DrawList::RasterSizeFor(shown));
  int q0 = out.AddVertex(p0, tint, {0.f, 0.f});
  int q1 = out.AddVertex(p1, tint, {1.f, 0.f});
  int q2 = out.AddVertex(p2, tint, {1.f, 1.f});
  int q3 = out.AddVertex(p3, tint, {0.f, 1.f});
  out.AddQuad(q0, q1, q2, q3);
  out.EndTriangles();
}

}  // namespace

}  // namespace eng
