#pragma once
// The UI's sound player: buttons, windows, pages and lines, coins, the wheel,
// the win. One audio source, so a new sound replaces the one playing. It reads
// the stored sound switch at every play.
//
// One per scene: a second copy removes itself and the first stays the instance.
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/World.hpp"

class AudioButtonManage : public eng::Component {
 public:
  enum Sound {
    kClick = 0,    // a button
    kClickSoft,    // a tab, a page button
    kClose,        // a window closing
    kWin,          // a level won
    kBubble,       // a window closing with a soft pop
    kOpen,         // a window opening
    kCoin,         // coins gained
    kCoinBox,      // a coin box opened
    kWheelTick,    // the lucky wheel passing a slot
    kWheelPrize,   // the lucky wheel stopping on a prize
    kLose,         // a level lost
    kBuy,          // something bought in the shop
    kTalk,         // a line of dialogue or a speech bubble
    kPage,         // a tutorial page turned
    kSoundCount
  };

  static inline eng::Ref<AudioButtonManage> audioInstance;

  eng::Ref<eng::AudioSource> audioMy;  // the source on this object
  std::vector<const eng::AudioClip*> cliptTypeArr;  // by Sound

  void Awake() override;
  void ChangePlayAudio(int typeMusic);

  // Plays through the scene's UI player, when there is one.
  static void Play(int typeMusic);
};
