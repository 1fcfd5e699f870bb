#pragma once
// Shows this object's pictures exactly while another picture is shown: a
// badge behind a message that pops in and out by itself.
#include "platform/scene/World.hpp"
#include "platform/ui/Graphic.hpp"

class ShowWith : public eng::Component {
 public:
  eng::Ref<eng::Graphic> target;

  void LateUpdate() override;
};
