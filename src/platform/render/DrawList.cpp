/*
 * Turns what the cameras see into a flat list of clears, triangles and texts that share one set of
 * vertex, index and text arrays. Build picks and sorts the window's cameras and hands each to
 * AppendCameraItems, which filters and sorts the renderers and passes each to the Append function
 * for its type. Triangle items are written between BeginTriangles and EndTriangles, one open at a
 * time, and the closing call may drop the item again. The play area is built with its own corner
 * as origin and shifted into the window at the end, so code that runs in between must use the
 * list's current size and window.
 */
#include "platform/render/DrawList.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Projector.hpp"
#include "platform/render/RenderSet.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TileLook.hpp"
#include "platform/scene/World.hpp"

namespace eng {

// Empties the list for a new frame; keepOffClip is left as the caller set it.
void DrawList::Reset(glm::ivec2 windowSize) {
  size = windowSize;
  window = {0, 0, windowSize.x, windowSize.y};
  vertices.clear();
  indices.clear();
  items.clear();
  texts.clear();
  openItem_ = -1;
}

// The returned reference points into items, so it goes stale as soon as another item is added or
// EndTriangles drops this one.
DrawItem& DrawList::BeginTriangles(DrawItem::Source src, const PixelRect& clip, const SpriteRef& sprite,
                                   glm::ivec2 rasterSize) {
  DrawItem it;
  it.kind = DrawItem::Kind::Triangles;
  it.source = src;
  it.clip = clip;
  it.sprite = sprite;
  it.rasterSize = rasterSize;
  // Remembers where this item's indices start; EndTriangles derives the count from it, so indices
  // added before the end belong to this item.
  it.firstIndex = int(indices.size());
  items.push_back(std::move(it));
  openItem_ = int(items.size()) - 1;
  return items.back();
}

// The returned index counts from the start of the shared vertex array, not from the open item, and
// is what AddTriangle and AddQuad expect.
int DrawList::AddVertex(glm::vec2 pos, glm::vec4 color, glm::vec2 uv) {
  vertices.push_back({pos, glm::clamp(color, 0.f, 1.f), uv});
  return int(vertices.size()) - 1;
}

void DrawList::AddTriangle(int a, int b, int c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

// Splits along the diagonal a-c, so the corners must come in order around the quad; a crossed
// order would fold it.
void DrawList::AddQuad(int a, int b, int c, int d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

// Does nothing when no item is open. Dropping removes the last item and cuts the index array back
// to the item's start, so no other item may be added between Begin and End.
void DrawList::EndTriangles() {
  if (openItem_ < 0) return;
  DrawItem& it = items[size_t(openItem_)];
  openItem_ = -1;
  it.indexCount = int(indices.size()) - it.firstIndex;
  // Starts inside out so that the first vertex sets both corners. Only vertices reached through
  // indices count, and one vertex with some opacity is enough to keep the item.
  glm::vec2 lo(1e30f), hi(-1e30f);
  bool visible = false;
  for (int i = it.firstIndex; i < it.firstIndex + it.indexCount; ++i) {
    const DrawVertex& v = vertices[size_t(indices[size_t(i)])];
    lo = glm::min(lo, v.pos);
    hi = glm::max(hi, v.pos);
    visible = visible || v.color.a > 0.f;
  }
  it.bounds = {lo.x, lo.y, hi.x, hi.y};
  const PixelRect& c = it.clip;
  // Merely touching an edge counts as outside: with a clip from x 0 to 100, an item starting at x
  // = 100 covers no pixel of it.
  bool outside = hi.x <= float(c.x) || hi.y <= float(c.y) || lo.x >= float(c.x + c.w) || lo.y >= float(c.y + c.h);
  if (it.indexCount == 0 || !visible || (outside && !keepOffClip)) {
    // The vertices stay (cheap); the indices and the item go.
    indices.resize(size_t(it.firstIndex));
    items.pop_back();
  }
}

// Text that could not show is refused here, but unlike triangles it is not tested against the
// clip.
void DrawList::AddText(DrawText t, const PixelRect& clip) {
  if (t.text.empty() || t.color.a <= 0.f || t.pixelSize <= 0.f) return;
  DrawItem it;
  it.kind = DrawItem::Kind::Text;
  it.source = DrawItem::Source::Text;
  it.clip = clip;
  // The axes may turn or scale the box, so all four corners are needed. With origin (100, 100),
  // axes (0, 1) and (-1, 0) and a 40 by 20 box, the bounds run from (80, 100) to (100, 140).
  glm::vec2 corners[4] = {t.origin, t.origin + t.axisX * t.boxSize.x, t.origin + t.axisY * t.boxSize.y,
                          t.origin + t.axisX * t.boxSize.x + t.axisY * t.boxSize.y};
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (auto& p : corners) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  it.bounds = {lo.x, lo.y, hi.x, hi.y};
  // Taken before the push, so it is the index the text is about to get.
  it.text = int(texts.size());
  texts.push_back(std::move(t));
  items.push_back(std::move(it));
}

void DrawList::AddClear(const PixelRect& clip, glm::vec4 color) {
  DrawItem it;
  it.kind = DrawItem::Kind::Clear;
  it.source = DrawItem::Source::Clear;
  it.clip = clip;
  it.clearColor = color;
  it.bounds = {float(clip.x), float(clip.y), float(clip.x + clip.w), float(clip.y + clip.h)};
  items.push_back(std::move(it));
}

// Width and height climb the ladder separately, from 4 up to a cap of 2048. A shown size of 100
// needs 28 steps of 1.125, giving 108.2 and so 109; every whole size from 97 to 108 gives the same
// 109 and can share a raster.
glm::ivec2 DrawList::RasterSizeFor(glm::vec2 shown) {
  // Steps of about 12 %: a drawn sprite is never more than that below its raster's sharpness.
  auto up = [](float v) {
    if (v <= 4.f) return 4;
    float step = std::pow(1.125f, std::ceil(std::log(v / 4.f) / std::log(1.125f)));
    // The small subtraction keeps a rounding error just above a whole number from adding a pixel.
    return std::min(2048, int(std::ceil(4.f * step - 1e-3f)));
  };
  return {up(shown.x), up(shown.y)};
}

// ------------------------------------------------------------ world items

namespace {

struct Sorted {
  Renderer* r;
  float z;
};

// Clamps the edges of the rect rather than its size, so a rect reaching past the surface is cut,
// and flips y from bottom-up to top-down. On a 1000 by 800 surface, the rect (0, 0.5, 1, 0.5)
// gives a viewport at y = 0, 400 high; with orthographicSize 5 the half extents are 12.5 by 5.
CameraView ViewOf(const Camera& cam, glm::ivec2 surface) {
  CameraView v;
  glm::vec3 p = cam.transform().position();
  v.center = {p.x, p.y};
  float x0 = std::clamp(cam.rect.x, 0.f, 1.f), y0 = std::clamp(cam.rect.y, 0.f, 1.f);
  float x1 = std::clamp(cam.rect.x + cam.rect.z, 0.f, 1.f), y1 = std::clamp(cam.rect.y + cam.rect.w, 0.f, 1.f);
  float W = float(surface.x), H = float(surface.y);
  v.viewport = {x0 * W, (1.f - y1) * H, std::max(0.f, x1 - x0) * W, std::max(0.f, y1 - y0) * H};
  // The fallback avoids dividing by a zero height, and the minimums below keep the half extents
  // above zero.
  float aspect = v.viewport.w > 0.f ? v.viewport.z / v.viewport.w : 1.f;
  v.half = {std::max(1e-6f, cam.orthographicSize * aspect), std::max(1e-6f, cam.orthographicSize)};
  return v;
}

// Rounds both edges instead of the width, so cameras side by side meet without a gap or overlap:
// 101 pixels split in half become 0 to 51 and 51 to 101.
PixelRect ClipOf(const CameraView& v) {
  int x0 = int(std::lround(v.viewport.x)), y0 = int(std::lround(v.viewport.y));
  int x1 = int(std::lround(v.viewport.x + v.viewport.z)), y1 = int(std::lround(v.viewport.y + v.viewport.w));
  return {x0, y0, x1 - x0, y1 - y0};
}

void AppendSprite(DrawList& out, const SpriteRenderer& s, const Projector& P, const PixelRect& clip) {
  if (s.sprite.empty()) return;
  glm::vec4 col = s.color();
  if (col.a <= 0.f) return;
  glm::vec2 h = s.size * 0.5f, c = s.offset;
  // Corners go top-left, top-right, bottom-right, bottom-left in local space, where y points up.
  glm::vec2 p0 = P(c + glm::vec2(-h.x, h.y)), p1 = P(c + glm::vec2(h.x, h.y));
  glm::vec2 p2 = P(c + glm::vec2(h.x, -h.y)), p3 = P(c + glm::vec2(-h.x, -h.y));
  // Measured along the projected edges, so turning a sprite does not change its raster size.
  glm::vec2 shown{glm::length(p1 - p0), glm::length(p3 - p0)};
  // Flipping swaps the texture coordinates and leaves the corners where they are.
  float u0 = s.flipX ? 1.f : 0.f, u1 = 1.f - u0;
  float v0 = s.flipY ? 1.f : 0.f, v1 = 1.f - v0;
  out.BeginTriangles(DrawItem::Source::Sprite, clip, s.sprite, DrawList::RasterSizeFor(shown));
  int a = out.AddVertex(p0, col, {u0, v0});
  int b = out.AddVertex(p1, col, {u1, v0});
  int d = out.AddVertex(p2, col, {u1, v1});
  int e = out.AddVertex(p3, col, {u0, v1});
  out.AddQuad(a, b, d, e);
  out.EndTriangles();
}

void AppendLine(DrawList& out, const LineRenderer& l, const CameraView& view, const PixelRect& clip) {
  const auto& pts = l.points();
  if (pts.size() < 2 || l.color.a <= 0.f || l.width <= 0.f) return;
  // The object's matrix moves the points only; the width comes from the camera's scale, so scaling
  // the object does not thicken the line.
  glm::mat4 m = l.useWorldSpace ? glm::mat4(1.f) : l.transform().localToWorld();
  float halfW = 0.5f * l.width * view.PixelsPerUnit();
  std::vector<glm::vec2> px;
  px.reserve(pts.size());
  for (auto& p : pts) px.push_back(view.WorldToPixel(glm::vec3(m * glm::vec4(p, 1.f))));
  out.BeginTriangles(DrawItem::Source::Line, clip);
  for (size_t i = 0; i + 1 < px.size(); ++i) {
    glm::vec2 d = px[i + 1] - px[i];
    float len = glm::length(d);
    // Points that nearly coincide have no usable direction, and dividing by their distance would
    // spoil the quad.
    if (len < 1e-4f) continue;
    // With a half width of 4, a segment from (10, 0) to (50, 0) gets n = (0, 4) and t = (4, 0), so
    // its quad runs from x = 6 to 54 and y = -4 to 4.
    glm::vec2 n = glm::vec2(-d.y, d.x) / len * halfW;
    glm::vec2 t = d / len * halfW;  // square caps, so joints leave no notch
    glm::vec2 a = px[i] - t, b = px[i + 1] + t;
    out.AddQuad(out.AddVertex(a + n, l.color), out.AddVertex(b + n, l.color), out.AddVertex(b - n, l.color),
                out.AddVertex(a - n, l.color));
  }
  out.EndTriangles();
}

// All the particles of a system go into one item, so they share one sprite and one place in the
// drawing order.
void AppendParticles(DrawList& out, const ParticleSystem& ps, const CameraView& view, const PixelRect& clip) {
  if (ps.particles().empty()) return;
  static const SpriteRef kSpark{"fx/spark", ""};
  const SpriteRef& sprite = ps.sprite.empty() ? kSpark : ps.sprite;
  float ppu = view.PixelsPerUnit();
  float largest = 0.f;
  for (auto& p : ps.particles()) largest = std::max(largest, p.size);
  // One raster for the whole system: its largest particle's size.
  out.BeginTriangles(DrawItem::Source::Particles, clip, sprite, DrawList::RasterSizeFor(glm::vec2(largest * ppu)));
  for (auto& p : ps.particles()) {
    glm::vec4 col = p.color;
    // A quarter of the way through its life a particle keeps three quarters of its opacity.
    // EmitOne keeps lifetime above zero, so the division holds.
    if (ps.fadeOut) col.a *= 1.f - std::clamp(p.age / p.lifetime, 0.f, 1.f);
    if (col.a <= 0.f || p.size <= 0.f) continue;
    glm::vec2 c = view.WorldToPixel(p.position);
    float h = 0.5f * p.size * ppu;
    float r = glm::radians(p.rotation);
    // The second axis is the first turned by a right angle, which keeps the particle square. As y
    // points down here, a positive rotation turns clockwise on screen.
    glm::vec2 ax = glm::vec2(std::cos(r), std::sin(r)) * h, ay = glm::vec2(-ax.y, ax.x);
    out.AddQuad(out.AddVertex(c - ax - ay, col, {0.f, 0.f}), out.AddVertex(c + ax - ay, col, {1.f, 0.f}),
                out.AddVertex(c + ax + ay, col, {1.f, 1.f}), out.AddVertex(c - ax + ay, col, {0.f, 1.f}));
  }
  out.EndTriangles();
}

// The clear goes in before anything else and happens even when the world has no RenderSet.
void AppendCameraItems(World& w, const Camera& cam, glm::ivec2 surface, DrawList& out) {
  CameraView view = ViewOf(cam, surface);
  PixelRect clip = ClipOf(view);
  if (clip.w <= 0 || clip.h <= 0) return;
  if (cam.clearFlags == Camera::Clear::SolidColor) out.AddClear(clip, cam.backgroundColor);
  auto* set = w.findSystem<RenderSet>();
  if (!set) return;
  const float camZ = cam.transform().position().z;
  std::vector<Sorted> list;
  list.reserve(set->renderers().size());
  for (Renderer* r : set->renderers()) {
    int layer = r->gameObject().layer;
    // The range test must come first, since shifting a 32-bit value by a negative amount or by 32
    // or more is undefined.
    if (layer < 0 || layer > 31 || !(cam.cullingMask & (1u << layer))) continue;
    // Particles are simulated in world space: sort them by their emitter.
    float z = r->transform().position().z;
    // Judged by the object's own position, so a renderer is kept or skipped whole, whatever its
    // size or offset.
    float dist = z - camZ;
    if (dist < cam.nearClipPlane || dist > cam.farClipPlane) continue;
    list.push_back({r, z});
  }
  // std::sort does not keep the order of equals, so the serial settles the last tie and
  // overlapping renderers do not swap between frames.
  std::sort(list.begin(), list.end(), [](const Sorted& a, const Sorted& b) {
    if (a.z != b.z) return a.z > b.z;
    if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
    return a.r->serial() < b.r->serial();
  });
  for (auto& s : list) {
    Renderer* r = s.r;
    if (auto* m = dynamic_cast<MeshRenderer*>(r)) {
      if (!m->material) continue;
      Projector P{m->transform().localToWorld(), &view};
      AppendTile(out, *m->material, P, m->offset, m->size, clip);
    } else if (auto* sp = dynamic_cast<SpriteRenderer*>(r)) {
      Projector P{sp->transform().localToWorld(), &view};
      AppendSprite(out, *sp, P, clip);
    } else if (auto* l = dynamic_cast<LineRenderer*>(r)) {
      AppendLine(out, *l, view, clip);
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
      AppendParticles(out, *ps, view, clip);
    }
  }
}

}  // namespace

namespace {
// Moves what was added from the given marks on by a window offset (the play
// area's top-left corner).
void Shift(DrawList& out, size_t firstVertex, size_t firstItem, size_t firstText, glm::ivec2 by) {
  // Indices need no change because they name vertices, not positions.
  const glm::vec2 d(by);
  for (size_t i = firstVertex; i < out.vertices.size(); ++i) out.vertices[i].pos += d;
  for (size_t i = firstItem; i < out.items.size(); ++i) {
    DrawItem& it = out.items[i];
    it.clip.x += by.x;
    it.clip.y += by.y;
    it.bounds += glm::vec4(d, d);
    // A group's rectangle is carried by its first item, the one with a key.
    if (!it.groupKey.empty()) it.groupRect += glm::vec4(d, d);
  }
  // The axes are directions, so moving the origin moves the whole text.
  for (size_t i = firstText; i < out.texts.size(); ++i) out.texts[i].origin += d;
}
}  // namespace

void DrawList::Build(World& w, glm::ivec2 windowSize, DrawList& out) {
  out.Reset(windowSize);
  const glm::ivec4 area = Screen::PlayAreaIn(windowSize);
  const bool sides = area.z < windowSize.x;
  auto* set = w.findSystem<RenderSet>();
  std::vector<Camera*> cams;
  if (set)
    for (auto* c : set->cameras())
      if (!c->targetTexture) cams.push_back(c);
  // Stable, so cameras of equal depth keep the order in which the set lists them.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  bool backdrop = false;
  for (auto* c : cams)
    if (c->fillsWindow) {
      // Built against the whole window and before the marks below are taken, so the later shift
      // leaves it alone.
      AppendCameraItems(w, *c, windowSize, out);
      backdrop = true;
    }
  // A window wider than the play area and no backdrop: its sides take the
  // colour behind the first camera, never plain black.
  if (sides && !backdrop)
    for (auto* c : cams)
      if (!c->fillsWindow && c->clearFlags == Camera::Clear::SolidColor) {
        // Covers the whole window at 70 % of the camera's brightness; the play area's own clears
        // then paint over the middle.
        out.AddClear({0, 0, windowSize.x, windowSize.y}, c->backgroundColor * glm::vec4(0.7f, 0.7f, 0.7f, 1.f));
        break;
      }
  // The play area: built in its own pixels, then moved into place.
  const size_t v0 = out.vertices.size(), i0 = out.items.size(), t0 = out.texts.size();
  // From here until the size is restored, coordinates count from the play area's corner. For an
  // 800 by 900 area at x = 400 in a 1600 by 900 window, window becomes (-400, 0, 1600, 900).
  out.size = {area.z, area.w};
  out.window = {-area.x, -area.y, windowSize.x, windowSize.y};
  for (auto* c : cams)
    if (!c->fillsWindow) AppendCameraItems(w, *c, out.size, out);
  if (set)
    for (RenderSet::Overlay draw : set->overlays()) draw(w, out);
  out.size = windowSize;
  out.window = {0, 0, windowSize.x, windowSize.y};
  if (area.x != 0 || area.y != 0) Shift(out, v0, i0, t0, {area.x, area.y});
}

// Draws the given camera whether or not it has a target texture, and leaves out the overlays.
void DrawList::BuildCamera(World& w, const Camera& cam, glm::ivec2 surfaceSize, DrawList& out) {
  out.Reset(surfaceSize);
  AppendCameraItems(w, cam, surfaceSize, out);
}

}  // namespace eng
