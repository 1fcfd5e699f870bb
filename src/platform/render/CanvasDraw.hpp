#pragma once
// Draws every active canvas into a draw list, after the cameras: each canvas's
// tree in hierarchy order, its images and texts at their screen rectangles.
#include "platform/render/DrawList.hpp"

namespace eng {
void AppendCanvases(World& w, DrawList& out);
}
