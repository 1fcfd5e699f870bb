/*
 * Fills the engine's Capture hooks: a camera is drawn offscreen and read back into its target
 * texture, a texture is written as PNG, and a screenshot's path goes to the caller's queue. The
 * camera hook keeps plain pointers to the world and the graphics, so both must outlive the hooks
 * or RemoveCaptureHooks must run first.
 */
#include "platform/backend/sdl/SdlCapture.hpp"

#include "platform/backend/sdl/SdlOffscreen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Capture.hpp"
#include "platform/scene/World.hpp"

namespace eng::sdl {

void InstallCaptureHooks(World& world, SdlGraphics& graphics, std::function<void(const std::string&)> queue) {
  World* wp = &world;
  SdlGraphics* gp = &graphics;
  Capture::renderCamera = [wp, gp](Camera& cam, int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
      if (error) *error = "render camera: size " + std::to_string(width) + "x" + std::to_string(height) + " is empty";
      return false;
    }
    // A target that already has the asked size is reused; its old pixels stay if opening or
    // reading back fails below.
    if (!cam.targetTexture || cam.targetTexture->width != width || cam.targetTexture->height != height)
      cam.targetTexture = std::make_shared<RenderTexture>(width, height);
    SdlOffscreen off(*gp);
    if (!off.Open(width, height, error)) return false;
    off.DrawCamera(*wp, cam);
    RgbaImage img;
    if (!off.Read(img)) {
      if (error) *error = "render camera: cannot read the picture back";
      return false;
    }
    cam.targetTexture->pixels = std::move(img.px);
    return true;
  };
  Capture::writePng = [](const std::string& path, const RenderTexture& t, std::string* error) {
    RgbaImage img;
    img.w = t.width;
    img.h = t.height;
    img.px = t.pixels;
    return WritePng(path, img, error);
  };
  // True means only that the path was queued, and the error text is left alone.
  Capture::screenshot = [queue](const std::string& path, std::string*) {
    queue(path);
    return true;
  };
}

void RemoveCaptureHooks() {
  Capture::renderCamera = nullptr;
  Capture::writePng = nullptr;
  Capture::screenshot = nullptr;
}

}  // namespace eng::sdl
