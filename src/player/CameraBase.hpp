#pragma once
// Base of the game's camera behaviours: fits the main camera's zoom to the
// screen's shape. Scene sizes are set for a 1080 x 1920 portrait screen; on
// any screen the visible width stays that of the reference screen and the
// visible height follows the screen.
#include <glm/glm.hpp>

#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"

class CameraBase : public eng::Component {
 public:
  // Scales the current size, so it is called once per camera, when it starts.
  void SetPCameraScreen();
  // The fitted size for a scene size on a screen (or a viewport) of the given pixels.
  static float FitSize(float sceneSize, float screenWidth, float screenHeight);
  // Places and sizes `follower` so that it shows the same world as `leader`
  // at the same zoom wherever their pictures meet: a backdrop around the
  // leader's viewport continues its picture.
  static void ShowSameWorld(eng::Camera& follower, const eng::Camera& leader);
};
