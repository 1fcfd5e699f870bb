/*
 * Builds the win screen in code and registers its builder under the scene's name. Small helpers
 * make an object with a rectangle, put a picture or words on it and add an effect, and the builder
 * strings them together. Progress lives in the MainParameter hub and not in the scene: the
 * button's listener first moves the hub on by a level, then loads the fight scene. With no hub the
 * scene is still loaded, and nothing is advanced.
 */
#include "scenes/WinScene.hpp"

#include <algorithm>
#include <string>

#include "battle/WinSetDragon.hpp"
#include "boss/BossCatalogue.hpp"
#include "core/MainParameter.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/HudEffect.hpp"

namespace scenes {
namespace {

using eng::GameObject;
using eng::SpriteRef;

const SpriteRef kBanner{"hud/win_banner", {}};
const SpriteRef kStar{"hud/star", {}};
const SpriteRef kCoin{"hud/coin", {}};
const SpriteRef kButton{"hud/button_green", {}};
const SpriteRef kPanel{"hud/panel", {}};
const glm::vec4 kGold{1.f, 0.84f, 0.3f, 1.f};

GameObject* UI(eng::World& w, const std::string& name, eng::Transform* parent, glm::vec2 pos, glm::vec2 size) {
  GameObject* o = eng::CreateUIObject(w, name, parent);
  auto& r = o->transformAs<eng::RectTransform>();
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(pos);
  return o;
}

// Pictures ignore the pointer by default, so that decoration cannot take a press meant for the
// button; the image is returned so a caller can turn that back on.
eng::Image* Picture(GameObject* o, const SpriteRef& s, glm::vec4 colour = glm::vec4(1.f)) {
  auto* im = o->AddComponent<eng::Image>();
  im->sprite = s;
  im->SetColor(colour);
  im->raycastTarget = false;
  return im;
}

eng::Text* Words(GameObject* o, const std::string& text, int size, glm::vec4 colour) {
  auto* t = o->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = true;
  t->SetColor(colour);
  return t;
}

void Pop(GameObject* o, HudEffect::Look look, float seconds, float amount, float travel = 0.f) {
  auto* e = o->AddComponent<HudEffect>();
  e->look = look;
  e->seconds = seconds;
  e->lifeSeconds = 0.f;
  e->amount = amount;
  e->travel = travel;
}

void BuildWinScene(eng::World& w) {
  // The hub comes from the game scene; a copy made here removes itself then.
  w.CreateObject("MainParameter")->AddComponent<MainParameter>();
  GameObject* camObj = w.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->AddComponent<eng::Camera>()->backgroundColor = {0.2f, 0.13f, 0.3f, 1.f};

  GameObject* canvas = eng::CreateCanvasObject(w, "WinCanvas");
  eng::Transform* root = &canvas->transform();
  GameObject* glow = UI(w, "Glow", root, {0.f, 300.f}, {1000.f, 1000.f});
  Picture(glow, {"fx/spark", {}}, {1.f, 0.85f, 0.5f, 0.35f});
  Pop(glow, HudEffect::Look::Spin, 12.f, 1.f);

  // The card with the coins, the ribbon over its top, the stars over the ribbon.
  GameObject* card = UI(w, "Card", root, {0.f, 60.f}, {860.f, 700.f});
  Picture(card, kPanel);
  Words(UI(w, "Reward", &card->transform(), {0.f, 120.f}, {700.f, 90.f}), "获得金币", 60, {0.55f, 0.3f, 0.12f, 1.f});
  GameObject* banner = UI(w, "Banner", root, {0.f, 440.f}, {900.f, 260.f});
  Picture(banner, kBanner);
  Words(UI(w, "Title", &banner->transform(), {0.f, 14.f}, {560.f, 120.f}), "胜利！", 100, glm::vec4(1.f));
  Pop(banner, HudEffect::Look::Pulse, 1.2f, 1.04f);
  for (int i = 0; i < 3; ++i) {
    // The stars stand at x -200, 0 and 200, and the middle one (i = 1) is raised from y 620 to
    // 670, which makes an arch.
    GameObject* star = UI(w, "Star", root, {-200.f + 200.f * float(i), 620.f + (i == 1 ? 50.f : 0.f)}, {170.f, 170.f});
    Picture(star, kStar);
    // With 0.6, 0.75 and 0.9 seconds the three stars do not pulse in step.
    Pop(star, HudEffect::Look::Pulse, 0.6f + 0.15f * float(i), 1.12f);
  }

  GameObject* coins = UI(w, "Coins", root, {0.f, 40.f}, {700.f, 160.f});
  GameObject* coin = UI(w, "Coin", &coins->transform(), {-140.f, 0.f}, {130.f, 130.f});
  Picture(coin, kCoin);
  Pop(coin, HudEffect::Look::Bob, 0.6f, 1.f, 14.f);
  auto* display = canvas->AddComponent<WinSetDragon>();
  eng::Text* got = Words(UI(w, "Got", &coins->transform(), {100.f, 0.f}, {360.f, 140.f}), "+0", 96, {0.85f, 0.5f, 0.05f, 1.f});
  got->alignment = eng::TextAnchor::MiddleLeft;
  // The component sits on the canvas and is made before the label exists, so the label has to be
  // handed to it here.
  display->coinGetText = got;

  GameObject* next = UI(w, "next", root, {0.f, -170.f}, {420.f, 140.f});
  // Picture switched pointer hits off; the button needs them on its image to be pressed.
  Picture(next, kButton)->raycastTarget = true;
  Words(UI(w, "Text", &next->transform(), {0.f, 4.f}, {460.f, 150.f}), "下一关", 64, glm::vec4(1.f));
  Pop(next, HudEffect::Look::Pulse, 0.8f, 1.05f);
  next->AddComponent<eng::Button>()->AddListener([&w] {
    if (MainParameter* hub = MainParameter::parameterInstance.get()) {
      // Levels count from 0, so the last is kLevels - 1; from there the button plays that same
      // level again instead of running past the catalogue.
      hub->nowLevelNum = std::min(hub->nowLevelNum + 1, BossCatalogue::kLevels - 1);
      // Looked up from the number just raised, so it must stay after that line; a level with no
      // boss in the catalogue falls back to index 0.
      hub->monsterTypeland = BossCatalogue::BossIndexOf(hub->nowLevelNum, 0).value_or(0);
      hub->bossLevelStarNum = 0;
    }
    w.LoadScene("Game");
  });
}

}  // namespace

void RegisterWinScene() { eng::World::RegisterScene("WinSceneNew", BuildWinScene); }

}  // namespace scenes
