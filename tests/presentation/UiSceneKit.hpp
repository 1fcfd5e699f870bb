#pragma once
// A small scene for the sound, UI-effect, tutorial and dialogue tests: a
// world with the hub, the scene's sound players and music as the scenes make
// them, a root canvas on a 1080 x 1920 screen, helpers to place elements and
// tap them, and what the silent audio back end heard.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/MainParameter.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/AudioButtonManage.hpp"
#include "presentation/MusicBgmSet.hpp"
#include "presentation/ProgressLink.hpp"
#include "presentation/audioManagr.hpp"
#include "scenes/SceneAudio.hpp"

namespace uikit {

// Runs a piece of code in its Update, once, in the next frame.
struct Script : eng::Component {
  std::function<void()> once;
  void Update() override {
    if (once) {
      auto f = std::move(once);
      once = nullptr;
      f();
    }
  }
};

struct Options {
  bool sound = true;
  bool music = true;
  int level = 0;
  bool gamePlayer = true;
  Bgm tune = Bgm::map;
};

class UiScene {
 public:
  explicit UiScene(Options o = {}) {
    eng::Debug::SetEcho(false);
    eng::Debug::Take();
    eng::Screen::SetSize(1080, 1920);
    ProgressLink::Reset();
    ProgressLink::StoreSound(o.sound);
    ProgressLink::StoreMusic(o.music);
    ProgressLink::SetLevelNum(o.level);
    world.BeginBuild();
    hub = world.CreateObject("MainParameter")->AddComponent<MainParameter>();
    hub->nowLevelNum = o.level;
    players = scenes::BuildSceneAudio(world, o.tune, o.gamePlayer);
    canvas = eng::CreateCanvasObject(world, "Canvas");
    script = world.CreateObject("Script")->AddComponent<Script>();
    world.EndBuild();
  }
  ~UiScene() { eng::Screen::SetSize(1080, 1920); }

  eng::World world{7};
  MainParameter* hub = nullptr;
  scenes::SceneAudio players;
  eng::GameObject* canvas = nullptr;
  Script* script = nullptr;

  eng::Audio& audio() { return world.system<eng::Audio>(); }
  eng::HeadlessAudio& heard() { return *audio().headless(); }
  eng::Input& input() { return world.system<eng::Input>(); }

  // The clips started on the source of the object of that name, in order.
  std::vector<std::string> Started(const std::string& owner) {
    std::vector<std::string> out;
    const int v = heard().FindVoice(owner);
    for (const auto& e : heard().log())
      if (e.voice == v && v >= 0 && !e.clip.empty()) out.push_back(e.clip);
    return out;
  }
  std::vector<std::string> GameSounds() { return Started("audioManagr"); }
  std::vector<std::string> UiSounds() { return Started("AudioButtonManage"); }
  // Every effect started on any source.
  size_t EffectsStarted() {
    size_t n = 0;
    for (const auto& e : heard().log())
      if (e.voice >= 0 && !e.clip.empty()) ++n;
    return n;
  }
  std::string Music() { return heard().music(); }

  // The name of the clip in a slot of the players' tables.
  static std::string FightClip(int slot) { return scenes::FightSounds().at(size_t(slot))->name; }
  static std::string UiClip(int sound) { return scenes::UiSounds().at(size_t(sound))->name; }

  void InFrame(std::function<void()> f) {
    script->once = std::move(f);
    world.Step();
  }

  // A pinned element under parent (the canvas by default): centre anchor and
  // pivot, at pos from the parent's centre.
  eng::RectTransform& Element(const std::string& name, glm::vec2 pos, glm::vec2 size,
                              eng::Transform* parent = nullptr) {
    eng::GameObject* o = eng::CreateUIObject(world, name, parent ? parent : &canvas->transform());
    auto& rt = o->transformAs<eng::RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return rt;
  }
  eng::Image* Panel(const std::string& name, glm::vec2 pos, glm::vec2 size, bool catches = true,
                    eng::Transform* parent = nullptr) {
    auto* img = Element(name, pos, size, parent).gameObject().AddComponent<eng::Image>();
    img->raycastTarget = catches;
    return img;
  }
  eng::Text* Label(const std::string& name, eng::Transform* parent = nullptr) {
    return Element(name, {0.f, 0.f}, {400.f, 100.f}, parent).gameObject().AddComponent<eng::Text>();
  }

  // Screen pixel of a canvas point (scale 1 on this screen).
  static glm::vec2 Px(glm::vec2 canvasPoint) { return canvasPoint + glm::vec2(540.f, 960.f); }
  // A tap on the next frame: the press frame and the release frame run.
  void Tap(glm::vec2 canvasPoint = {0.f, 0.f}) {
    input().InjectPress(Px(canvasPoint), world.clock.frameCount + 1);
    world.StepFrames(2);
  }
  void Seconds(double s) { world.StepSeconds(s); }
};

}  // namespace uikit
