/*
 * Turns the active graphics of every canvas into draw list entries, in the order the canvases give
 * them. AppendCanvases skips what cannot show, flips the corners from bottom-left screen pixels to
 * top-left window pixels, and passes each graphic to DrawImage or DrawLabel. Images become
 * triangles: RectMap carries points of a unit square onto the element's rectangle, so fitting and
 * filling are worked out in 0..1 whatever its rotation. Text goes in as one block with an origin
 * and two axes.
 */
#include "platform/ui/CanvasDraw.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Art.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace eng {

namespace {

// A point of the element's rectangle, (0,0) lower-left to (1,1) upper-right,
// in window pixels (top-left origin).
struct RectMap {
  // Three corners are enough: the upper-right one follows as ul + lr - ll.
  glm::vec2 ll, ul, lr;  // window pixels
  glm::vec2 At(float u, float v) const { return ll + (lr - ll) * u + (ul - ll) * v; }
};

glm::vec2 ToWindow(glm::vec2 screen, float windowHeight) { return {screen.x, windowHeight - screen.y}; }

// Both ranges are given with v up; the flip happens here, so uvHi.y = 1 samples v = 0, the
// picture's top row.
void QuadPart(DrawList& out, const RectMap& m, glm::vec2 lo, glm::vec2 hi, glm::vec4 col, glm::vec2 uvLo,
              glm::vec2 uvHi) {
  // Texture v runs down the picture; rectangle v runs up.
  int a = out.AddVertex(m.At(lo.x, hi.y), col, {uvLo.x, 1.f - uvHi.y});
  int b = out.AddVertex(m.At(hi.x, hi.y), col, {uvHi.x, 1.f - uvHi.y});
  int c = out.AddVertex(m.At(hi.x, lo.y), col, {uvHi.x, 1.f - uvLo.y});
  int d = out.AddVertex(m.At(lo.x, lo.y), col, {uvLo.x, 1.f - uvLo.y});
  out.AddQuad(a, b, c, d);
}

// The point where a ray from the centre at `deg` leaves the unit square.
glm::vec2 SquareEdge(float deg) {
  float r = glm::radians(deg);
  glm::vec2 d(std::cos(r), std::sin(r));
  // Stretches the ray until its longer component is 0.5: 0 degrees gives (1, 0.5), 45 degrees
  // gives (1, 1). That component is at least 0.707, so the division is sound.
  float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
  return glm::vec2(0.5f) + d * t;
}

void RadialFill(DrawList& out, const RectMap& m, float start, float sweep, glm::vec4 col) {
  if (std::abs(sweep) < 1e-3f) return;
  // The fan's rim runs straight between the corners, so its points are the
  // two ends of the slice and every corner (45 + 90k degrees) between them.
  std::vector<float> angles{start};
  float dir = sweep > 0.f ? 1.f : -1.f;
  float end = start + sweep;
  // The first corner strictly past start, so no empty triangle arises when start is itself a
  // corner. Start 90 with sweep -360 gives k = 0: corners 45, -45, -135, -225, then the end at
  // -270.
  float k = dir > 0.f ? std::floor((start - 45.f) / 90.f) + 1.f : std::ceil((start - 45.f) / 90.f) - 1.f;
  for (float a = 45.f + 90.f * k; dir > 0.f ? a < end : a > end; a += 90.f * dir) angles.push_back(a);
  angles.push_back(end);
  auto V = [&](glm::vec2 uv) { return out.AddVertex(m.At(uv.x, uv.y), col, {uv.x, 1.f - uv.y}); };
  int centre = V({0.5f, 0.5f});
  int prev = V(SquareEdge(angles[0]));
  for (size_t i = 1; i < angles.size(); ++i) {
    int next = V(SquareEdge(angles[i]));
    out.AddTriangle(centre, prev, next);
    prev = next;
  }
}

void DrawImage(DrawList& out, const Image& img, const RectMap& m, glm::vec4 col, const PixelRect& clip) {
  // Side lengths rather than coordinate differences, so a rotated element keeps its true
  // proportions.
  glm::vec2 shown{glm::length(m.lr - m.ll), glm::length(m.ul - m.ll)};
  glm::vec2 lo(0.f), hi(1.f);
  if (img.preserveAspect && !img.sprite.empty()) {
    // Fit the art's own shape inside the rectangle, centred.
    if (auto ns = Art::NativeSize(Art::FileOf(img.sprite)); ns && ns->x > 0 && ns->y > 0 && shown.x > 0 && shown.y > 0) {
      float want = ns->x / ns->y, have = shown.x / shown.y;
      if (want < have) {
        // Art 100 x 200 in a 200 x 200 box: want 0.5, have 1, so w = 0.5 and x runs from 0.25 to
        // 0.75.
        float w = want / have;
        lo.x = 0.5f - w * 0.5f, hi.x = 0.5f + w * 0.5f;
      } else {
        float h = have / want;
        lo.y = 0.5f - h * 0.5f, hi.y = 0.5f + h * 0.5f;
      }
    }
  }
  // Fills below are cut from this fitted rectangle, so half a fill is half the picture, not half
  // the box.
  RectMap fit{m.At(lo.x, lo.y), m.At(lo.x, hi.y), m.At(hi.x, lo.y)};
  glm::vec2 fitShown{glm::length(fit.lr - fit.ll), glm::length(fit.ul - fit.ll)};
  out.BeginTriangles(DrawItem::Source::Image, clip, img.sprite,
                     img.sprite.empty() ? glm::ivec2(0) : DrawList::RasterSizeFor(fitShown));
  if (img.type == Image::Type::Simple) {
    QuadPart(out, fit, {0.f, 0.f}, {1.f, 1.f}, col, {0.f, 0.f}, {1.f, 1.f});
  } else if (img.fillMethod == Image::FillMethod::Radial360) {
    RadialFill(out, fit, img.RadialStartDegrees(), img.RadialSweepDegrees(), col);
  } else {
    UIRect f = img.FillRect();
    glm::vec2 a = f.min, b = f.max();
    // The same range serves as position and texture, so a partial fill crops the picture instead
    // of squeezing it.
    if (b.x > a.x && b.y > a.y) QuadPart(out, fit, a, b, col, a, b);
  }
  out.EndTriangles();
}

void DrawLabel(DrawList& out, const Text& t, const UICorners& sc, float windowH, glm::vec4 col, const PixelRect& clip) {
  const RectTransform* rt = t.rectTransform();
  const Canvas* cv = t.canvas();
  if (!rt || !cv) return;
  // A nested canvas takes its scale from its root.
  float sf = cv->rootCanvas() ? cv->rootCanvas()->scaleFactor() : cv->scaleFactor();
  glm::vec2 size = rt->size() * sf;  // the box in window pixels before the element's own scale
  glm::vec2 ul = ToWindow(sc[1], windowH), ur = ToWindow(sc[2], windowH), ll = ToWindow(sc[0], windowH);
  DrawText d;
  d.text = t.text;
  d.pixelSize = float(t.fontSize) * sf;
  d.color = col;
  d.boxSize = glm::max(size, glm::vec2(0.f));
  d.alignH = int(std::lround(t.horizontalAlign() * 2.f));
  // Flipped because rows count downwards: 1 becomes 0, and 0 becomes 2.
  d.alignV = int(std::lround((1.f - t.verticalAlign()) * 2.f));
  d.wrap = t.wrap && size.x > 0.f;
  d.bold = t.bold;
  d.lineSpacing = t.lineSpacing;
  d.origin = ul;
  // Window pixels per box pixel, carrying the element's own scale and rotation: a 200 pixel box
  // shown 300 wide gives length 1.5. A box with no width falls back to the plain axis to avoid
  // dividing by zero.
  d.axisX = size.x > 1e-4f ? (ur - ul) / size.x : glm::vec2(1.f, 0.f);
  d.axisY = size.y > 1e-4f ? (ll - ul) / size.y : glm::vec2(0.f, 1.f);
  out.AddText(std::move(d), clip);
}

}  // namespace

void AppendCanvases(World& w, DrawList& out) {
  std::vector<Graphic*> graphics;
  Canvas::CollectAllGraphics(w, graphics);
  const float H = float(out.size.y);
  const PixelRect clip{0, 0, out.size.x, out.size.y};
  for (Graphic* g : graphics) {
    if (!g || !g->isActiveAndEnabled() || !g->rectTransform()) continue;
    glm::vec4 col = g->drawColor();
    if (col.a <= 0.f) continue;
    UICorners sc = g->ScreenCorners();
    if (auto* img = dynamic_cast<Image*>(g)) {
      if (img->fillsWindow) {
        // The window rectangle is x, y, width, height from the top left, so its lower edge is y +
        // height and needs no flip. It is also the clip, as the usual one would cut off the sides.
        const glm::vec4 r(out.window);
        const RectMap whole{{r.x, r.y + r.w}, {r.x, r.y}, {r.x + r.z, r.y + r.w}};
        DrawImage(out, *img, whole, col, PixelRect{out.window.x, out.window.y, out.window.z, out.window.w});
        continue;
      }
      RectMap m{ToWindow(sc[0], H), ToWindow(sc[1], H), ToWindow(sc[3], H)};
      DrawImage(out, *img, m, col, clip);
    } else if (auto* txt = dynamic_cast<Text*>(g)) {
      DrawLabel(out, *txt, sc, H, col, clip);
    }
  }
}

}  // namespace eng
