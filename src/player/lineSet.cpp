/*
 * Awake caches the line renderer, and SetRenderLine resizes the line to the route and copies each
 * step's target at z 0. An empty route leaves no points.
 */
#include "player/lineSet.hpp"

#include "platform/render/LineRenderer.hpp"

void lineSet::Awake() { lineRendererTemp = GetComponent<eng::LineRenderer>(); }

void lineSet::SetRenderLine(const std::vector<RayRode::DirStruct>& listTemp) {
  eng::LineRenderer* line = lineRendererTemp.get();
  if (!line) return;
  line->SetPositionCount(int(listTemp.size()));
  for (size_t i = 0; i < listTemp.size(); ++i)
    line->SetPosition(int(i), {listTemp[i].targetPos.x, listTemp[i].targetPos.y, 0.f});
}
