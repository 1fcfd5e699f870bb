#pragma once
// Draws a route as a polyline through its step points.
#include <vector>

#include "platform/render/LineRenderer.hpp"
#include "platform/scene/World.hpp"
#include "player/RayRode.hpp"

class lineSet : public eng::Component {
 public:
  // The line renderer on the same object.
  eng::Ref<eng::LineRenderer> lineRendererTemp;

  void Awake() override;
  void SetRenderLine(const std::vector<RayRode::DirStruct>& listTemp);
};
