/*
 * Measures each frame how many rows the spike tips are above the character, and shows either a
 * copy of the row with its ceiling or an edge warning with the count. Positions go from the world
 * through the board camera to screen pixels and then to canvas units, so the copy lies over the
 * real row. The phase of the warning's pulse is carried from one frame to the next; distances and
 * places are worked out anew.
 */
#include "battle/SpikeWarning.hpp"

#include <algorithm>
#include <cmath>

#include "core/MainParameter.hpp"
#include "platform/input/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "player/PlayerMove.hpp"

// Taking off 0.01 before rounding up keeps a distance a hair over a whole number from reading one
// more: 7.005 gives 7, while 7.97 gives 8. A negative distance reads 0.
int SpikeWarning::RowsShown(float rows) { return std::max(0, int(std::ceil(rows - 0.01f))); }

void SpikeWarning::LateUpdate() {
  PlayerMove* pm = PlayerMove::playMoveInstance.get();
  eng::Transform* tips = spikes.get();
  eng::Camera* cam = boardCamera.get();
  // This object stretches over its canvas: its size is the canvas's.
  auto* canvasRect = dynamic_cast<eng::RectTransform*>(&transform());
  const bool live = pm && pm->playerTrans && tips && tips->gameObject().activeInHierarchy() && cam && canvasRect;
  if (!live) {
    if (copyRow) copyRow->gameObject().SetActive(false);
    if (warning) warning->gameObject().SetActive(false);
    return;
  }
  const float rows = tips->position().y - pm->playerTrans->position().y;
  // Screen pixels to this canvas's units, from its bottom edge.
  const glm::vec2 canvasSize = canvasRect->size();
  const float perPixel = canvasSize.y / std::max(1.f, eng::Screen::size().y);
  const float tipsY = cam->WorldToScreenPoint(tips->position()).y * perPixel;
  const glm::vec4 view = cam->pixelRect();
  const float boardTop = (view.y + view.w) * perPixel;
  const bool inBoard = tipsY <= boardTop;
  const bool shown = rows <= rowsShown || inBoard;

  // World units to this canvas's units, as the board's camera shows them.
  const float unit = view.w / std::max(1e-3f, 2.f * cam->orthographicSize) * perPixel;
  const float tipsX = cam->WorldToScreenPoint(tips->position()).x * perPixel - canvasSize.x * 0.5f;
  if (eng::RectTransform* r = copyRow.get()) {
    r->gameObject().SetActive(shown && tipsY < canvasSize.y);
    if (shown) {
      r->SetSizeDelta(rowSize * unit);
      r->SetAnchoredPosition({tipsX, tipsY - rowBelowTips * unit - canvasSize.y * 0.5f});
    }
  }
  if (eng::RectTransform* c = copyCeiling.get()) {
    c->gameObject().SetActive(shown && tipsY < canvasSize.y);
    if (shown) {
      c->SetSizeDelta({ceilingWidth * unit, canvasSize.y});
      c->SetAnchoredPosition({tipsX, tipsY + ceilingFrom * unit - canvasSize.y * 0.5f});
    }
  }
  // The warning is for the running fight, not the screens before it.
  MainParameter* hub = MainParameter::parameterInstance.get();
  const bool running = hub && hub->gameStateOpen;
  if (eng::RectTransform* wr = warning.get()) {
    wr->gameObject().SetActive(!shown && running);
    if (!shown && running) {
      float top = boardTop;
      if (eng::RectTransform* k = keepBelow.get()) top = std::min(top, k->ScreenRect().min.y * perPixel);
      wr->SetAnchoredPosition({0.f, top - canvasSize.y * 0.5f - wr->size().y * 0.5f - 6.f});
      const int left = RowsShown(rows);
      if (eng::Text* t = warningText.get()) {
        t->text = WarningWords(left);
        // White far away, red and beating faster as the row closes in.
        const float near = std::clamp((rowsUrgent - rows) / (rowsUrgent - rowsShown), 0.f, 1.f);
        t->SetColor({1.f, 1.f - 0.75f * near, 1.f - 0.8f * near, 1.f});
        // The phase is summed up rather than computed from the time, so a change of rate does not
        // make the pulse jump. Unscaled time keeps it beating while the time scale is 0.
        beat_ += float(world().clock.unscaledDeltaTime()) * (0.8f + 2.2f * near);
        const float s = 1.f + (0.04f + 0.1f * near) * std::sin(beat_ * 6.2831853f);
        wr->SetLocalScale({s, s, 1.f});
      }
    }
  }
}
