#pragma once
// A glow: the image on this object fades out and back in, for ever, while shown.
#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"

class LightEffect : public eng::Component {
 public:
  eng::Ref<eng::Image> imageMy;  // taken at each activation

  void OnEnable() override;
  void OnDisable() override;

 private:
  float restAlpha_ = -1.f;  // the opacity the glow starts from
};
