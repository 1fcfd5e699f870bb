#pragma once
// Plays the game's own advert short while a built-in network shows a video:
// the short is a few scenes (acts), each shown from its share of the video's
// length on, with its animation started as it comes on; a countdown of the
// seconds left, a caption that says what watching to the end earns, and the
// close button, which pulses once the reward is earned. While it plays its
// music replaces the game's, which comes back when the video goes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdShowing.hpp"
#include "platform/scene/World.hpp"
#include "presentation/SoundNames.hpp"

namespace eng {
struct AudioClip;
class Image;
class Text;
}  // namespace eng

class AdVideoPlayer : public eng::Component {
 public:
  struct Act {
    eng::Ref<eng::GameObject> root;
    float from = 0.f;              // share of the length, 0 to 1, at which it comes on
    std::function<void()> enter;   // starts its animation
  };

  std::shared_ptr<eng::AdShowing> showing;
  std::vector<Act> acts;  // in order of `from`
  eng::Ref<eng::Text> countdown;   // the whole seconds left, then countdownDone
  eng::Ref<eng::Text> caption;
  eng::Ref<eng::Image> progress;   // a filled bar of the share played
  eng::Ref<eng::Transform> closeButton;
  std::string playingCaption = "观看完整视频即可获得奖励";
  std::string earnedCaption = "奖励已获得，点击右上角关闭";
  std::string countdownUnit = " 秒";
  std::string countdownDone = "完成";
  Bgm music = Bgm::map;

  // The act on screen (-1 before the first).
  int currentAct() const { return current_; }

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ShowAct(int index);
  int current_ = -1;
  bool earnedShown_ = false;
  int shownSeconds_ = -1;
  const eng::AudioClip* previousMusic_ = nullptr;
  bool musicTaken_ = false;
};
