#pragma once
// Names the bad art files that the check of the whole art folder finds once
// the game has started (SdlGraphics::FirstFrameDone), as errors in the
// debug log, at the start of the first logic frame after the check ends.
// The game goes on; a frame that draws such a file leaves it out.
#include "platform/backend/sdl/SdlGraphics.hpp"
#include "platform/scene/World.hpp"

namespace eng::sdl {

class LateArtReport : public System {
 public:
  SdlGraphics* graphics = nullptr;
  void BeginFrame() override;

 private:
  bool done_ = false;
};

}  // namespace eng::sdl
