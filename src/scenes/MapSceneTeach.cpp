#include "scenes/MapSceneTeach.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "presentation/AudioButtonManage.hpp"
#include "presentation/ButtonAniEffect.hpp"
#include "presentation/EffectPops.hpp"
#include "presentation/MoveCloud.hpp"
#include "presentation/ProgressLink.hpp"
#include "presentation/WindowOpenCloseEffect.hpp"
#include "progress/WriteInfo.hpp"
#include "scenes/DialogueScene.hpp"
#include "scenes/MapScene.hpp"
#include "scenes/SceneAudio.hpp"
#include "scenes/SceneUi.hpp"
#include "scenes/SoundSwitches.hpp"
#include "tutorial/LanguageChange.hpp"
#include "tutorial/PeopleTouchTalk.hpp"

namespace scenes {

namespace {

using namespace ui;
using Ui = AudioButtonManage::Sound;

// Clouds over the map's sky, at its top, drifting left at about 14 canvas
// units a second and coming back at the right.
void Clouds(eng::World& w, eng::GameObject* content) {
  eng::GameObject* sky = eng::CreateUIObject(w, "Clouds", &content->transform());
  auto* drift = sky->AddComponent<MoveCloud>();
  drift->parentUnits = true;
  drift->speed = 14.f;
  const float top = kMapSize.y * 0.5f;
  const glm::vec3 at[] = {{-300.f, top - 120.f, 1.f}, {150.f, top - 250.f, 0.8f}, {520.f, top - 90.f, 0.9f},
                          {760.f, top - 330.f, 0.7f}};
  for (const glm::vec3& c : at) {
    eng::Image* cloud = Picture(w, "Cloud", &sky->transform(), "fx/cloud", {c.x, c.y}, glm::vec2(240.f, 120.f) * c.z);
    drift->moveTransArr.push_back(&cloud->transform());
  }
}

// The information page: a round button beside the switches, in their look.
// Its address is a setting of the saves' keeper; without one the card says
// that there is no page.
void InfoButton(eng::World& w, eng::Transform* card, glm::vec2 at) {
  eng::Image* face = Picture(w, "info", card, "settings/info", at, {130.f, 130.f}, true);
  Label(w, "Word", &face->transform(), "关于", 36, {0.f, -92.f}, {200.f, 56.f});
  eng::Text* none = Label(w, "NoInfoPage", card, "暂无信息页面", 36, {0.f, 135.f}, {600.f, 56.f});
  none->SetEnabled(false);
  eng::Ref<eng::Text> noneRef(none);
  face->gameObject().AddComponent<eng::Button>()->AddListener([noneRef] {
    WriteInfo* save = WriteInfo::writeInfoInstance.get();
    if (!save) return;
    if (save->infoPageUrl.empty() && noneRef) EffectPops::EffectText(noneRef.get());
    save->WindowToMyInfo();
  });
  AnimateButton(&face->gameObject(), Ui::kClick, false);
}

// The settings: a gear at the top right, left of the shop, opens a card with
// the two switches and the information page's button.
void Settings(eng::World& w, MusicBgmSet* music) {
  eng::Transform* layer = CanvasRoot(w, "MapSettings", 12);
  // The gear sits with the map's own buttons, under the map's dialogs.
  eng::GameObject* gear = eng::CreateUIObject(w, "settings", CanvasRoot(w, "MapSettingsButton", 5));
  Rect(gear).SetAnchors({1.f, 1.f}, {1.f, 1.f});
  Rect(gear).SetSizeDelta({130.f, 130.f});
  Rect(gear).SetAnchoredPosition({-270.f, -100.f});  // beside the shop button
  gear->AddComponent<eng::Image>()->sprite = eng::SpriteRef{"settings/gear", {}};

  eng::GameObject* shade = Dimmer(w, "SettingsPanel", layer, 0.5f);
  eng::GameObject* card = Card(w, "Card", &shade->transform(), {760.f, 560.f}, "设置");
  BuildSoundSwitches(w, &card->transform(), {-110.f, 30.f}, music);
  InfoButton(w, &card->transform(), {220.f, 30.f});
  auto* window = card->AddComponent<WindowOpenCloseEffect>();
  window->bubbleAudioBool = true;
  eng::Button* close = TextButton(w, "done", &card->transform(), "hud/button_green", "好的", {0.f, -180.f},
                                  {340.f, 120.f}, [window = eng::Ref<WindowOpenCloseEffect>(window)] {
                                    if (window) window->CloseWindowOpenEffect();
                                  });
  window->btnCloseTargetArr = {close};
  eng::Ref<eng::GameObject> shadeRef(shade);
  window->onClosed = [shadeRef] {
    if (shadeRef) shadeRef->SetActive(false);
    ProgressLink::SetMapMask(false);
  };
  shade->SetActive(false);
  eng::Ref<eng::GameObject> cardRef(card);
  gear->AddComponent<eng::Button>()->AddListener([shadeRef, cardRef] {
    if (!shadeRef || !cardRef) return;
    ProgressLink::SetMapMask(true);
    cardRef->SetActive(true);
    shadeRef->SetActive(true);
  });
  AnimateButton(gear, Ui::kClick, false);
}

}  // namespace

void AddMapSceneTeach(eng::World& w, eng::GameObject* content, eng::GameObject* marker) {
  SceneAudio audio = BuildSceneAudio(w, Bgm::map, false);
  if (!LanguageChange::languageInstance) w.CreateObject("LanguageChange")->AddComponent<LanguageChange>();
  if (content) Clouds(w, content);
  if (marker) {
    PeopleTouchTalk* cat = AddSpeaker(w, marker, MarkerLines(), {70.f, 210.f});
    // A tap that ends a drag of the map is no tap on the cat.
    if (auto* b = cat->GetComponent<eng::Button>()) b->clickTravel = 30.f;
  }
  Settings(w, audio.music);
  BuildMapDialogue(w);
}

}  // namespace scenes
