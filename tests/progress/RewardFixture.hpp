/*
 * Builds a whole reward scene and gives tests the few moves they need. Two simulated networks are
 * installed first, then the manager, its two wrappers and the wheel are made in one build step,
 * then the board, and the world runs for 0.3 s. A test lets the loads finish with Loaded, sets
 * what the viewer does with Viewers, asks the manager for a video and calls PlayOut to bring on
 * its outcome. The presenter notes the showing network in shown, and the small query methods read
 * what the handlers did.
 */
#pragma once
// A character on a small board, the advert manager with both network
// wrappers over two built-in networks, and a bare wheel, so that every reward
// kind has its caller and its handlers.
#include <string>
#include <vector>

#include "platform/ads/Ads.hpp"
#include "platform/ads/SimulatedAdNetwork.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "player/PlayerFixture.hpp"
#include "progress/Admob_My.hpp"
#include "progress/Ads_Manager.hpp"
#include "progress/VideoAdsHelper.hpp"
#include "progress/WheelPlayManage.hpp"

namespace progresstest {

using Viewer = eng::SimulatedAdNetwork::Viewer;

class RewardFixture : public playertest::PlayerFixture {
 public:
  // Longer than the 0.3 s the constructor runs, so the first loads are still under way when a test
  // body begins; Loaded then adds 0.6 s.
  static constexpr float kLoad = 0.5f;   // seconds a load takes
  static constexpr float kVideo = 3.f;   // seconds a video lasts

  explicit RewardFixture(bool primaryHasVideos = true, bool secondaryHasVideos = true) {
    // Scenes are registered through static calls, so a second fixture in the same process finds
    // the name taken and skips this. The scene is empty because tests look only at its name.
    if (!eng::World::HasScene("LoseDragon")) eng::World::RegisterScene("LoseDragon", [](eng::World&) {});
    eng::Ads& ads = world.system<eng::Ads>();
    primary = Install(ads, eng::Ads::Slot::Primary, "primary", primaryHasVideos);
    secondary = Install(ads, eng::Ads::Slot::Secondary, "secondary", secondaryHasVideos);
    ads.SetPresenter([this](eng::World& w, const std::shared_ptr<eng::AdShowing>& s) {
      shown.push_back(s->network);
      return w.CreateObject("Video");
    });
    hub->clearCoinNum = 350;

    world.BeginBuild();
    eng::GameObject* m = world.CreateObject("Ads_Manager");
    manager = m->AddComponent<Ads_Manager>();
    manager->admob_My = admob = m->AddComponent<Admob_My>();
    manager->videoheperMy = helper = m->AddComponent<VideoAdsHelper>();
    BuildWheel();
    world.EndBuild();
    Build({"...@...", "RRRRRRR"}, 5);
    world.StepSeconds(0.3);
  }

  Ads_Manager* manager = nullptr;
  Admob_My* admob = nullptr;
  VideoAdsHelper* helper = nullptr;
  eng::SimulatedAdNetwork* primary = nullptr;
  eng::SimulatedAdNetwork* secondary = nullptr;
  // Grows only when the presenter runs, so it stays empty when no video is presented; its size is
  // the number of videos shown.
  std::vector<std::string> shown;  // which network showed each video
  WheelPlayManage* wheel = nullptr;

  // Both networks' loads are over.
  void Loaded() { world.StepSeconds(kLoad + 0.1); }
  void Viewers(Viewer v) { primary->viewer = secondary->viewer = v; }
  // Plays the video on screen until it has gone and its outcome is handed out.
  void PlayOut() {
    // The cap of 600 steps ends the loop even if a video never leaves the screen. With no video on
    // screen the loop is skipped and only the single step below runs.
    for (int i = 0; i < 60 * 10 && manager->AdOnScreen(); ++i) world.Step();
    world.Step();
  }
  std::vector<std::string> Log() {
    std::vector<std::string> out;
    // Take empties the log, so a call also throws away the lines the filter drops. Tests call this
    // once without using the result to start from a clean log.
    for (auto& l : eng::Debug::Take())
      if (l.find("event received") != std::string::npos || l.find("The ") == 0) out.push_back(l);
    return out;
  }
  // Judged by whether the button still takes presses, not by its colour.
  bool Grey(eng::Image* button) const { return !button->raycastTarget; }
  bool Dying() const { return player->IsCoroutineRunning("StartLoseScence"); }
  // A free spin to the given angle, played out.
  void SpinTo(int angle) {
    // The angle is static and must be set before the spin starts, as the spin ends on it.
    WheelPlayManage::nextAngle = angle;
    wheel->SetWeelPlay();
    Seconds(WheelPlayManage::kSpinSeconds + 0.1);
  }

 private:
  eng::SimulatedAdNetwork* Install(eng::Ads& ads, eng::Ads::Slot slot, const char* name, bool videos) {
    eng::SimulatedAdNetwork::Settings s;
    s.available = videos;
    s.loadSeconds = kLoad;
    s.failRate = 0.f;
    s.videoSeconds = kVideo;
    // The advert system takes ownership; this pointer is only borrowed, and the cast holds because
    // the object passed in has exactly this type.
    return static_cast<eng::SimulatedAdNetwork*>(
        ads.Install(slot, std::make_unique<eng::SimulatedAdNetwork>(name, s, 1)));
  }
  eng::Image* UIImage(const char* name, eng::Transform* parent) {
    return eng::CreateUIObject(world, name, parent)->AddComponent<eng::Image>();
  }
  void BuildWheel() {
    eng::GameObject* canvas = eng::CreateCanvasObject(world, "WheelCanvas");
    eng::Transform* ct = &canvas->transform();
    eng::GameObject* w = eng::CreateUIObject(world, "Wheel", ct);
    wheel = w->AddComponent<WheelPlayManage>();
    wheel->commonAddCoin = eng::CreateUIObject(world, "Paid", ct);
    wheel->lockAddCoin = eng::CreateUIObject(world, "Locked", ct);
    wheel->particleCoin = eng::CreateUIObject(world, "Burst", ct);
    wheel->maskTemp = eng::CreateUIObject(world, "Mask", ct);
    wheel->maskTemp->SetActive(false);
    wheel->remindTextAds = eng::CreateUIObject(world, "NoAdvert", ct);
    wheel->remindTextAds->SetActive(false);
    wheel->CoinAddShowCommon = eng::CreateUIObject(world, "PaidText", ct)->AddComponent<eng::Text>();
    wheel->CoinAddShowLock = eng::CreateUIObject(world, "LockedText", ct)->AddComponent<eng::Text>();
    wheel->playWheelBtnSprite = UIImage("Spin", ct);
    wheel->doubleWheelBtnSprite = UIImage("VideoSpin", ct);
    wheel->lockBtnsureSprite = UIImage("VideoCollect", ct);
    for (int i = 0; i < WheelPlayManage::kSectors; ++i) {
      eng::GameObject* item = eng::CreateUIObject(world, "Sector" + std::to_string(i), &w->transform());
      const bool locked = WheelPlayManage::SectorLocked(i);
      for (int k = 0; k < 3; ++k) UIImage("Picture", &item->transform())->SetColor(locked ? glm::vec4(0.5f, 0.5f, 0.5f, 1.f) : glm::vec4(1.f));
      UIImage("Lock", &item->transform())->SetEnabled(locked);
      // Pushed in sector order, so index i here is the sector SectorLocked(i) speaks of. Its
      // children are three pictures followed by the lock.
      wheel->itemParentTransArr.push_back(&item->transform());
    }
  }
};

}  // namespace progresstest
