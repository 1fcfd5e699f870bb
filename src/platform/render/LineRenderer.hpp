#pragma once
// A polyline of constant width through its points.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Renderer.hpp"

namespace eng {

class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;  // else the points are in the object's local space
  float width = 0.1f;         // world units
  glm::vec4 color{1.f};

  int positionCount() const { return int(points_.size()); }
  void SetPositionCount(int n) { points_.resize(size_t(n < 0 ? 0 : n), glm::vec3(0.f)); }
  // Ignores an index outside 0 .. positionCount() - 1.
  void SetPosition(int i, const glm::vec3& p) {
    if (i >= 0 && i < positionCount()) points_[size_t(i)] = p;
  }
  glm::vec3 GetPosition(int i) const { return (i >= 0 && i < positionCount()) ? points_[size_t(i)] : glm::vec3(0.f); }
  void SetPositions(std::vector<glm::vec3> pts) { points_ = std::move(pts); }
  const std::vector<glm::vec3>& points() const { return points_; }

 private:
  std::vector<glm::vec3> points_;
};

}  // namespace eng
