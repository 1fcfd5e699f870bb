#pragma once
// A scene's music: the looping audio source on this object, started or
// stopped by the music switch.
#include "platform/scene/World.hpp"

class MusicBgmSet : public eng::Component {
 public:
  bool needAwake = true;  // follows the stored switch as soon as it is first active

  void Start() override;
  // Plays (true) or stops (false) the source on this object.
  void BgmSet(bool setResult);
};
