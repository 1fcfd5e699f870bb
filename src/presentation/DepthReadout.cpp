#include "presentation/DepthReadout.hpp"

#include <cmath>

#include "core/MainParameter.hpp"

int DepthReadout::RowsBelow(float startFeetY, float feetY) {
  // A character between rows (falling) counts the row its feet are in.
  const float rows = std::floor(startFeetY - feetY + 0.05f);
  return rows > 0.f ? int(rows) : 0;
}

std::string DepthReadout::TextFor(int rows) { return "深度 " + std::to_string(rows) + " 层"; }

void DepthReadout::Update() {
  glm::vec3 feet;
  if (!label || !MainParameter::PlayerPosition(feet)) return;
  const int rows = RowsBelow(startFeetY, feet.y);
  if (rows == shown_) return;
  shown_ = rows;
  label->SetText(TextFor(rows));
}
