#pragma once
// The cube's body: a bevelled, shaded tile in its material's colours, with
// the material's inner mark on top.
#include "platform/render/DrawList.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Projector.hpp"

namespace eng {

// The art file of a mark (under assets/art), empty for none.
const char* MarkArtFile(Material::Mark m);

// Adds the tile centred on `center` with `size` in the projector's local units.
void AppendTile(DrawList& out, const Material& mat, const Projector& proj, glm::vec2 center, glm::vec2 size,
                const PixelRect& clip);

}  // namespace eng
