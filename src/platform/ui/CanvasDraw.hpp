#pragma once
// Draws every active canvas into a draw list: each canvas's tree in
// hierarchy order, its images and texts at their screen rectangles. Canvases
// add it to the world's render set as an overlay, so it runs after the cameras.
#include "platform/render/DrawList.hpp"

namespace eng {
void AppendCanvases(World& w, DrawList& out);
}
