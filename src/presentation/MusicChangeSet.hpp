#pragma once
// The settings panel's two switches, music and sound: two-state toggles whose
// clicks store the switch (the toggle has already swapped its look). Music
// starts or stops at once; sound is obeyed by both players from the next sound.
#include "platform/scene/World.hpp"
#include "platform/ui/Toggle.hpp"

class MusicBgmSet;

class MusicChangeSet : public eng::Component {
 public:
  eng::Ref<eng::Toggle> musicSwap;
  eng::Ref<eng::Toggle> soundSwap;
  eng::Ref<MusicBgmSet> bgmMy;

  void Awake() override;  // IntSet_Music, and the toggles' clicks bound
  // The toggles start with the look of a switch that is on: a switch that is
  // off swaps its look once.
  void IntSet_Music();
  void MusicChange();
  void SoundChange();
};
