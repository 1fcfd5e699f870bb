/*
 * Enters and leaves the render set; overrides must call these to keep their membership right.
 */
#include "platform/render/Renderer.hpp"

#include "platform/render/RenderSet.hpp"
#include "platform/scene/World.hpp"

namespace eng {

void Renderer::OnEnable() { world().system<RenderSet>().Add(this); }
void Renderer::OnDisable() { world().system<RenderSet>().Remove(this); }

}  // namespace eng
