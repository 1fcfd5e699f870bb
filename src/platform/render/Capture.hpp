#pragma once
// Pictures of the game for game code: a camera drawn into an off-screen
// image, PNG files, and a screenshot of the whole window. The back end that
// draws sets these; without one (the headless engine) they are empty and
// the helpers below answer false with a message.
#include <functional>
#include <string>

namespace eng {

class Camera;
class RenderTexture;

class Capture {
 public:
  // Draws the camera into its target texture (made at the given size when it has none).
  static inline std::function<bool(Camera&, int width, int height, std::string* error)> renderCamera;
  static inline std::function<bool(const std::string& path, const RenderTexture&, std::string* error)> writePng;
  // Saves the window's next finished frame to the path.
  static inline std::function<bool(const std::string& path, std::string* error)> screenshot;

  static bool RenderCamera(Camera& c, int width, int height, std::string* error) {
    if (!renderCamera) return Fail(error, "no drawing back end to render a camera");
    return renderCamera(c, width, height, error);
  }
  static bool WritePng(const std::string& path, const RenderTexture& t, std::string* error) {
    if (!writePng) return Fail(error, "no back end to write " + path);
    return writePng(path, t, error);
  }
  static bool Screenshot(const std::string& path, std::string* error) {
    if (!screenshot) return Fail(error, "no window to take a screenshot of for " + path);
    return screenshot(path, error);
  }

 private:
  static bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
  }
};

}  // namespace eng
