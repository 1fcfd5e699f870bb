#pragma once
// The game scene's sound player for board and fight sounds: one audio source,
// so a new sound replaces the one playing. The sound switch is read when the
// player is created and follows the settings panel from then on.
//
// Slots 0 to 4 are the five sounds the board and the character ask for by
// name; the fight's further sounds follow them.
#include <vector>

#include "core/Grid.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/World.hpp"

class audioManagr : public eng::Component {
 public:
  enum Slot {
    kHit = 0,      // a drilled group; a stone hit that holds
    kStone = 1,    // a stone broken; the character stunned
    kAir = 2,      // a skill or hammer cube collected
    kRedie = 3,    // the revival; a skill taking effect
    kDie = 4,      // the character's death; a skill or hammer hit on the boss
    kChainClear,   // a settled group clearing itself
    kCombo,        // a combo paid out
    kBossSkill,    // the boss launching a skill
    kFireball,     // a fireball flying at the character
    kSpikes,       // the spikes pulled down by a hit
    kLock,         // cubes being locked
    kShield,       // the shield going up
    kStoneRows,    // rows of cubes turned to stone
    kRecolour,     // rows of cubes recoloured
    kSlotCount
  };

  static inline eng::Ref<audioManagr> anudioInstance;

  std::vector<const eng::AudioClip*> hitcliptArr;  // by slot
  // The drill's versions, played in turn for kHit in place of the slot's own
  // (which is the first); none: the slot's own each time.
  std::vector<const eng::AudioClip*> drillVariants;
  eng::Ref<eng::AudioSource> audioMy;  // default: the source on this object
  bool audioStateSave = true;          // the sound switch

  void Awake() override;

  // Slot 1 for Stone, 2 for Air, 0 for every other kind. Virtual so that a
  // test can record what the board asks for.
  virtual void PlayHitAudio(COLOR_TYPE baseMy);
  void SwoonAudio();
  void DieAudio();
  void RedieAudio();
  // Any slot; nothing while the switch is off.
  void PlayFightAudio(int slot);

 private:
  int drillTurn_ = 0;  // the next of the drill's versions
};
