#pragma once
// Connects eng::Capture (cameras into images, PNG files, screenshots) to the
// SDL back end.
#include <functional>
#include <string>

#include "platform/backend/sdl/SdlGraphics.hpp"

namespace eng {
class World;
}

namespace eng::sdl {

// `queueScreenshot` is told the path of each screenshot asked for; the
// window saves it at the end of the next drawn frame.
void InstallCaptureHooks(World& world, SdlGraphics& graphics, std::function<void(const std::string&)> queueScreenshot);
void RemoveCaptureHooks();

}  // namespace eng::sdl
