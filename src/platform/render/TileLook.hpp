#pragma once
// A mesh renderer's body: a bevelled, shaded tile in its material's colours
// with the material's mark on its face, or a plain square.
#include "platform/render/DrawList.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Projector.hpp"

namespace eng {

// Adds the tile centred on `center` with `size` in the projector's local units.
void AppendTile(DrawList& out, const Material& mat, const Projector& proj, glm::vec2 center, glm::vec2 size,
                const PixelRect& clip);

}  // namespace eng
