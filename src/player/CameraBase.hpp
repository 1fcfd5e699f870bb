#pragma once
// Base of the game's camera behaviours: fits the main camera's zoom to the
// screen's shape. Scene sizes are set for a 1080 x 1920 portrait screen; on
// any screen the visible width stays that of the reference screen and the
// visible height follows the screen.
#include "platform/scene/World.hpp"

class CameraBase : public eng::Component {
 public:
  // Scales the current size, so it is called once per camera, when it starts.
  void SetPCameraScreen();
  // The fitted size for a scene size on a screen of the given pixels.
  static float FitSize(float sceneSize, float screenWidth, float screenHeight);
};
