#include "scenes/GameSceneTeach.hpp"

#include "battle/UIDragon.hpp"
#include "core/MainParameter.hpp"
#include "platform/backend/headless/PauseControl.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "presentation/AudioButtonManage.hpp"
#include "presentation/ButtonAniEffect.hpp"
#include "presentation/WindowOpenCloseEffect.hpp"
#include "scenes/SceneUi.hpp"
#include "scenes/SoundSwitches.hpp"
#include "scenes/TutorialScene.hpp"
#include "tutorial/TeacherImageManage.hpp"

namespace scenes {

namespace {

using Ui = AudioButtonManage::Sound;

void SetPaused(eng::World& w, bool paused) {
  auto& c = w.system<eng::PauseControl>();
  if (c.paused() != paused) c.Toggle();
}

// The start mask's words, hand and tap, hidden while a level's pages are read
// over its dim (the revival notice keeps its own state).
void StartMaskWords(eng::GameObject* mask, bool shown) {
  if (!mask) return;
  if (auto* b = mask->GetComponent<eng::Button>()) b->SetEnabled(shown);
  for (eng::Transform* c : mask->transform().children())
    if (c->gameObject().name != "RemindReLife") c->gameObject().SetActive(shown);
}

// The help set, on demand: the panel closes, the game goes on behind the
// start mask (the start tap switches the run on again) and the help set
// opens over it.
void OpenHelp(eng::World& w) {
  SetPaused(w, false);
  if (MainParameter* hub = MainParameter::parameterInstance.get()) hub->ShowStartMask();
  if (UIDragon* ui = UIDragon::uiDragonInstance.get()) StartMaskWords(ui->mask_Star.get(), true);
  TeacherImageManage* t = w.FindObjectOfType<TeacherImageManage>();
  if (!t) {
    w.BeginBuild();
    t = BuildTutorial(w);
    w.EndBuild();
  }
  t->TeacherFunc2Open();
}

eng::GameObject* Child(eng::GameObject* o, const char* path) { return o ? o->FindChild(path) : nullptr; }

}  // namespace

void AddGameSceneTeach(eng::World& w, const HudObjects& hud, MusicBgmSet* music) {
  // The level's set comes with the start tap, in place of the fight; the tap
  // after its last page starts the fight, with no second start tap.
  TeacherImageManage* teach = BuildTutorial(w);
  teach->holdForStart = true;
  if (eng::Button* start = hud.startMask ? hud.startMask->GetComponent<eng::Button>() : nullptr) {
    std::vector<eng::Button::Handler> fight = start->onClick;
    eng::Ref<TeacherImageManage> t(teach);
    eng::Ref<eng::GameObject> mask(hud.startMask);
    start->RemoveAllListeners();
    // While the pages are read the mask stays as their dim backdrop, without
    // its words and hand.
    auto words = [mask](bool shown) { StartMaskWords(mask.get(), shown); };
    start->AddListener([t, words, fight] {
      if (t && t->waitsForStart) {
        words(false);
        t->StartTap();
        return;
      }
      for (const auto& f : fight) f();
    });
    teach->onLevelSetRead = [words, fight] {
      for (const auto& f : fight) f();
      words(true);
    };
  }

  // The pause panel lies over everything, the tutorial's pages too: paused
  // while a page is up, its card shows and its buttons take the taps.
  if (hud.pausePanel) hud.pausePanel->transform().SetParent(ui::CanvasRoot(w, "PauseCanvas", ui::kPauseCanvas), false);

  // The pause panel: its card springs open, the resume button shrinks it
  // away before the game goes on; help and the two switches below.
  if (eng::GameObject* card = Child(hud.pausePanel, "Card")) {
    auto* window = card->AddComponent<WindowOpenCloseEffect>();
    window->unscaledTime = true;  // it lives in the paused game
    eng::GameObject* resume = card->FindChild("resume");
    if (resume) {
      ButtonAniEffect* a = AnimateButton(resume, Ui::kClick, true);
      a->onClickMy = {[window = eng::Ref<WindowOpenCloseEffect>(window)] {
        if (window) window->CloseWindowOpenEffect();
      }};
      window->btnCloseTargetArr = {a};
    }
    window->onClosed = [&w] { SetPaused(w, false); };
    // Each pause shows the card again, whose spring plays as it does.
    auto& control = w.system<eng::PauseControl>();
    auto toggled = control.onToggle;
    eng::Ref<eng::GameObject> cardRef(card);
    control.onToggle = [toggled, cardRef](bool paused) {
      if (toggled) toggled(paused);
      if (paused && cardRef) cardRef->SetActive(true);
    };

    eng::GameObject* help = eng::CreateUIObject(w, "help", &card->transform());
    auto& hr = help->transformAs<eng::RectTransform>();
    hr.SetSizeDelta({130.f, 130.f});
    hr.SetAnchoredPosition({330.f, 230.f});
    help->AddComponent<eng::Image>()->sprite = eng::SpriteRef{"settings/help", {}};
    help->AddComponent<eng::Button>()->AddListener([&w] { OpenHelp(w); });
    AnimateButton(help, Ui::kClick, true);
    BuildSoundSwitches(w, &card->transform(), {0.f, -180.f}, music);
  }
  // The revival window's card springs open too.
  if (eng::GameObject* card = Child(hud.replayWindow, "Card")) {
    card->AddComponent<WindowOpenCloseEffect>();
    AnimateButton(card->FindChild("revive"), Ui::kClick, false);
    AnimateButton(card->FindChild("giveup"), Ui::kClose, false);
  }
  // The band's pause button.
  AnimateButton(Child(hud.canvas, "Top/Band/pause"), Ui::kClickSoft, false);
}

}  // namespace scenes
