/*
 * Builds the music and sound switches and gives buttons their click sound or press animation. A
 * switch is a Toggle that holds the two pictures and a Button on the same object that takes the
 * press and swaps it. Both toggles and the scene's music object are then handed to one
 * MusicChangeSet. The two button helpers work on buttons built elsewhere and accept null.
 */
#include "scenes/SoundSwitches.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "presentation/AudioButtonManage.hpp"
#include "presentation/ButtonAniEffect.hpp"
#include "presentation/ProgressLink.hpp"
#include "presentation/MusicBgmSet.hpp"
#include "presentation/MusicChangeSet.hpp"

namespace scenes {

namespace {
eng::Toggle* Switch(eng::World& w, const char* name, const char* word, eng::Transform* parent, glm::vec2 at,
                    const char* art) {
  eng::GameObject* o = eng::CreateUIObject(w, name, parent);
  auto& r = o->transformAs<eng::RectTransform>();
  r.SetSizeDelta({130.f, 130.f});
  r.SetAnchoredPosition(at);
  o->AddComponent<eng::Image>()->sprite = eng::SpriteRef{std::string("settings/") + art + "_on", {}};
  auto* t = o->AddComponent<eng::Toggle>();
  t->onSprite = eng::SpriteRef{std::string("settings/") + art + "_on", {}};
  t->offSprite = eng::SpriteRef{std::string("settings/") + art + "_off", {}};
  // The press swaps it through its button, so the simulator can press it.
  t->swapOnClick = false;
  auto* b = o->AddComponent<eng::Button>();
  b->pressedTint = {0.85f, 0.85f, 0.85f, 1.f};
  // The listener holds a Ref and tests it, so a press that comes after the toggle is gone does
  // nothing.
  eng::Ref<eng::Toggle> ref(t);
  b->AddListener([ref] {
    if (ref) ref->Swap();
  });
  eng::GameObject* label = eng::CreateUIObject(w, "Word", &o->transform());
  auto& lr = label->transformAs<eng::RectTransform>();
  lr.SetSizeDelta({200.f, 56.f});
  lr.SetAnchoredPosition({0.f, -92.f});
  auto* text = label->AddComponent<eng::Text>();
  text->text = word;
  text->fontSize = 36;
  text->bold = true;
  text->SetColor({0.35f, 0.2f, 0.1f, 1.f});
  return t;
}
}  // namespace

// The centres stand 220 apart, so the 130 wide pictures leave a gap of 90 and the 200 wide words
// one of 20. The MusicChangeSet sits on the music switch's object and lives as long as it does.
MusicChangeSet* BuildSoundSwitches(eng::World& w, eng::Transform* parent, glm::vec2 at, MusicBgmSet* music) {
  eng::Toggle* m = Switch(w, "music", "音乐", parent, at + glm::vec2(-110.f, 0.f), "music");
  eng::Toggle* s = Switch(w, "sound", "音效", parent, at + glm::vec2(110.f, 0.f), "sound");
  auto* set = m->gameObject().AddComponent<MusicChangeSet>();
  set->musicSwap = m;
  set->soundSwap = s;
  set->bgmMy = music;
  return set;
}

// The sound setting is read at each click, not here, so a later change counts without rebuilding
// the button.
eng::Button* Clicking(eng::Button* button, int sound) {
  if (button) button->AddListener([sound] {
      if (ProgressLink::SoundOn()) AudioButtonManage::Play(sound);
    });
  return button;
}

ButtonAniEffect* AnimateButton(eng::GameObject* button, int sound, bool unscaled) {
  if (!button) return nullptr;
  auto* b = button->GetComponent<eng::Button>();
  auto* a = button->AddComponent<ButtonAniEffect>();
  a->audioBtnType = sound;
  a->unscaledTime = unscaled;
  if (b) {
    // Copy the handlers before clearing them, or they are lost. A listener added to the button
    // after this call stays on the button and skips the animation's delay. Without a Button the
    // effect is still added, but gets no handlers here.
    a->onClickMy = b->onClick;
    b->RemoveAllListeners();
  }
  return a;
}

}  // namespace scenes
