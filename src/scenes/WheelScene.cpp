#include "scenes/WheelScene.hpp"

#include <cmath>
#include <string>

#include "core/MainParameter.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/Camera.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/SceneFade.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/AudioButtonManage.hpp"
#include "presentation/CoinBurst.hpp"
#include "presentation/CoinTotalText.hpp"
#include "presentation/HudEffect.hpp"
#include "presentation/KeepUpright.hpp"
#include "presentation/PopInEffect.hpp"
#include "presentation/ShownStack.hpp"
#include "presentation/WheelTickSound.hpp"
#include "progress/EffectCoin.hpp"
#include "progress/WheelPlayManage.hpp"
#include "scenes/AdsObjects.hpp"
#include "scenes/SideFill.hpp"
#include "scenes/SoundSwitches.hpp"
#include "scenes/UiBuild.hpp"
#include "platform/math/Maths.hpp"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Transform;
using eng::World;
using ui::Img;
using ui::ShadowText;
using ui::Node;
using ui::Rect;

// Canvas units from the screen's centre (the stage is 1080 x 1920).
constexpr glm::vec2 kWheelAt{0.f, 215.f};
constexpr float kDisc = 820.f;            // the turning disc's art
// Items are 220 high, so they reach from 158 to 378 from the centre and stay inside the disc's
// radius of 410.
constexpr float kItemRadius = 268.f;      // where a sector's prize sits on the disc
constexpr float kResultY = -545.f;        // the panels of a spin's result
constexpr float kButtonsY = -745.f;
const glm::vec4 kBrown{0.42f, 0.24f, 0.09f, 1.f};
const glm::vec4 kCream{1.f, 0.97f, 0.86f, 1.f};
// A locked sector's pictures until the video spin opens them.
const glm::vec4 kLockedGrey{0.55f, 0.55f, 0.55f, 1.f};

eng::Button* ButtonOn(eng::Image* img, std::function<void()> onClick) {
  img->raycastTarget = true;
  auto* b = img->gameObject().AddComponent<eng::Button>();
  b->AddListener(std::move(onClick));
  scenes::Clicking(b, AudioButtonManage::kClick);
  return b;
}

// Adds one full turn per loop at an even speed, so the end of a loop meets the start of the next
// without a jump; -1 repeats it without end. A way of 1 turns counter-clockwise, -1 clockwise.
void Spin(Transform& t, float secondsPerTurn, float way) {
  eng::DORotate(t, {0.f, 0.f, 360.f * way}, secondsPerTurn).SetRelative().SetEase(eng::Ease::Linear).SetLoops(-1);
}

// The middle of a sector's whole angles, clockwise from the pointer.
float SectorMiddle(int sector) { return 45.f * float(sector) + 22.f; }

// One sector's decoration on the disc: its coins (child 0), the plate (1) and
// the multiplier (2) written on it, and the lock (3), kept upright while the
// disc turns so that it reads at any angle.
Transform* SectorItem(World& w, Transform* disc, int sector) {
  const float r = glm::radians(SectorMiddle(sector));
  GameObject* item = Node(w, "Sector" + std::to_string(sector), disc,
                          {kItemRadius * eng::math::Sin(r), kItemRadius * eng::math::Cos(r)}, {200.f, 220.f});
  item->AddComponent<KeepUpright>();
  const int times = WheelPlayManage::kMultiplier[sector];
  const bool locked = WheelPlayManage::SectorLocked(sector);
  Transform* t = &item->transform();
  eng::Image* coins = Img(w, "Coins", t, "wheel/coins" + std::to_string(times), {0.f, 42.f}, {150.f, 122.f});
  eng::Image* plate = Img(w, "Plate", t, "wheel/label", {0.f, -58.f}, {132.f, 62.f}, locked ? "red" : "blue");
  auto* label = Node(w, "Times", t, {0.f, -56.f}, {132.f, 62.f})->AddComponent<eng::Text>();
  label->text = "×" + std::to_string(times);
  label->fontSize = 46;
  label->bold = true;
  // The lock sits on the coins, so that it stays with its own sector at any angle.
  eng::Image* lock = Img(w, "Lock", t, "icons/lock", {58.f, 8.f}, {70.f, 70.f});
  lock->SetEnabled(locked);
  for (eng::Graphic* g : {static_cast<eng::Graphic*>(coins), static_cast<eng::Graphic*>(plate),
                          static_cast<eng::Graphic*>(label)})
    g->SetColor(locked ? kLockedGrey : glm::vec4(1.f));
  label->SetColor(locked ? kLockedGrey * kCream : kCream);
  return t;
}

// The light over a sector, shown when the wheel stops on it: the wedge art
// stands over the top sector and is turned onto this one.
GameObject* SectorLight(World& w, Transform* disc, int sector) {
  eng::Image* light = Img(w, "Light" + std::to_string(sector), disc, "wheel/sector_light", {0.f, 0.f}, {kDisc, kDisc});
  light->transform().SetLocalEulerAngles({0.f, 0.f, -SectorMiddle(sector)});
  auto* pulse = light->gameObject().AddComponent<HudEffect>();
  pulse->look = HudEffect::Look::Pulse;
  pulse->amount = 1.025f;
  pulse->seconds = 0.45f;
  pulse->lifeSeconds = 0.f;
  light->gameObject().SetActive(false);
  return &light->gameObject();
}

// A wide button of the HUD's art with an optional video icon before its text;
// label gets the text's face.
eng::Image* WideButton(World& w, const char* name, Transform* parent, const char* art, glm::vec2 pos, glm::vec2 size,
                       const std::string& text, bool video, int fontSize, eng::Ref<eng::Text>& label) {
  eng::Image* img = Img(w, name, parent, art, pos, size);
  const float textX = video ? 42.f : 0.f;
  if (video) Img(w, "Video", &img->transform(), "hud/video", {-size.x / 2.f + 66.f, 4.f}, {86.f, 86.f});
  label = ShadowText(w, "Label", &img->transform(), text, fontSize, {textX, 6.f}, {size.x - 40.f, size.y},
                     {1.f, 1.f, 1.f, 1.f}, {0.2f, 0.12f, 0.02f, 0.55f});
  return img;
}

GameObject* PaidPanel(World& w, Transform* parent, WheelPlayManage* wheel) {
  GameObject* panel = Node(w, "PaidPanel", parent, {0.f, 0.f}, {900.f, 220.f});
  auto* plate = panel->AddComponent<eng::Image>();
  plate->sprite = eng::SpriteRef{"wheel/plate", ""};
  Img(w, "Coin", &panel->transform(), "hud/coin", {-320.f, 0.f}, {150.f, 150.f});
  ShadowText(w, "Title", &panel->transform(), "恭喜获得", 50, {60.f, 44.f}, {560.f, 80.f}, kBrown, {0.f, 0.f, 0.f, 0.f});
  wheel->CoinAddShowCommon = ShadowText(w, "Amount", &panel->transform(), "+0", 96, {60.f, -34.f}, {560.f, 120.f},
                                   {0.85f, 0.45f, 0.05f, 1.f}, {0.f, 0.f, 0.f, 0.f});
  panel->AddComponent<PopInEffect>();
  panel->AddComponent<eng::AudioSource>();
  // The coins burst from the panel's coin.
  GameObject* burst = Node(w, "CoinBurst", &panel->transform(), {-320.f, 0.f}, {0.f, 0.f});
  for (int i = 0; i < 12; ++i) Img(w, "Coin", &burst->transform(), "hud/coin", {0.f, 0.f}, {84.f, 84.f});
  burst->AddComponent<eng::AudioSource>();
  burst->AddComponent<CoinBurst>();
  wheel->particleCoin = burst;
  return panel;
}

GameObject* LockedPanel(World& w, Transform* parent, WheelPlayManage* wheel, eng::Button*& collect) {
  GameObject* panel = Node(w, "LockedPanel", parent, {0.f, 0.f}, {900.f, 220.f});
  auto* plate = panel->AddComponent<eng::Image>();
  plate->sprite = eng::SpriteRef{"wheel/plate", ""};
  Img(w, "Lock", &panel->transform(), "hud/lock_icon", {-340.f, 2.f}, {150.f, 150.f});
  ShadowText(w, "Title", &panel->transform(), "奖励已锁定", 44, {-90.f, 48.f}, {330.f, 70.f}, kBrown, {0.f, 0.f, 0.f, 0.f});
  wheel->CoinAddShowLock = ShadowText(w, "Amount", &panel->transform(), "+0", 84, {-90.f, -30.f}, {330.f, 110.f},
                                 {0.85f, 0.45f, 0.05f, 1.f}, {0.f, 0.f, 0.f, 0.f});
  eng::Image* btn = WideButton(w, "WheelVideoCollect", &panel->transform(), "hud/button_yellow", {240.f, -2.f},
                               {350.f, 130.f}, "看视频领取", true, 36, wheel->lockBtnsureText);
  wheel->lockBtnsureSprite = btn;
  eng::Ref<WheelPlayManage> ref(wheel);
  collect = ButtonOn(btn, [ref] {
    if (ref) ref->VideoAddCoinBtn();
  });
  panel->AddComponent<PopInEffect>();
  panel->AddComponent<eng::AudioSource>();
  return panel;
}

}  // namespace

WheelObjects BuildWheel(World& w, Transform* canvas) {
  BuildAdsManager(w);
  WheelObjects out;
  GameObject* root = eng::CreateUIObject(w, "LuckyWheel", canvas);
  Rect(root).StretchToParent();
  out.root = root;
  Transform* rt = &root->transform();
  // The backdrop takes every tap that no button of the wheel takes.
  Img(w, "Backdrop", rt, "wheel/back", {0.f, 0.f}, {1080.f, 2600.f})->raycastTarget = true;
  // Light behind the wheel (the stage is centred on this element too).
  eng::Image* rays = Img(w, "Rays", rt, "ads/sunburst", kWheelAt, {1500.f, 1500.f});
  rays->SetColor({1.f, 0.9f, 0.6f, 0.8f});
  Spin(rays->transform(), 24.f, 1.f);

  // The title at the top of the screen; on a short screen the pointer hangs over its edge.
  eng::Image* banner = Img(w, "Title", rt, "hud/win_banner", {0.f, -150.f}, {860.f, 248.f});
  Rect(&banner->transform()).SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
  ShadowText(w, "Text", &banner->transform(), "幸运转盘", 92, {0.f, 26.f}, {700.f, 140.f}, {1.f, 0.97f, 0.8f, 1.f},
        {0.45f, 0.08f, 0.05f, 0.9f});

  GameObject* stage = Node(w, "Stage", rt, {0.f, 0.f}, {1080.f, 1920.f});
  Transform* st = &stage->transform();

  // The two decorations: a swaying money tree and coins dropping into a pot.
  eng::Image* tree = Img(w, "MoneyTree", st, "wheel/tree", {-400.f, -255.f}, {230.f, 322.f});
  Rect(&tree->transform()).SetPivot({0.5f, 0.024f});
  Rect(&tree->transform()).SetAnchoredPosition({-400.f, -410.f});
  tree->gameObject().AddComponent<EffectCoin>()->isTree = true;
  GameObject* drop = Node(w, "CoinDrop", st, {380.f, -130.f}, {0.f, 0.f});
  eng::Image* coin = Img(w, "Coin", &drop->transform(), "hud/coin", {20.f, 110.f}, {78.f, 78.f});
  coin->gameObject().AddComponent<EffectCoin>()->isTree = false;
  Img(w, "Pot", &drop->transform(), "wheel/pot", {20.f, -262.f}, {230.f, 181.f});

  Img(w, "Stand", st, "wheel/stand", {0.f, -300.f}, {540.f, 290.f});

  // The disc is the wheel: WheelPlayManage turns its own object.
  GameObject* disc = Node(w, "Wheel", st, kWheelAt, {kDisc, kDisc});
  disc->AddComponent<eng::Image>()->sprite = eng::SpriteRef{"wheel/disc", ""};
  disc->GetComponent<eng::Image>()->raycastTarget = false;
  auto* wheel = disc->AddComponent<WheelPlayManage>();
  disc->AddComponent<eng::AudioSource>();
  disc->AddComponent<WheelTickSound>();
  out.wheel = wheel;
  for (int k = 0; k < WheelPlayManage::kSectors; ++k) wheel->sectorLightArr.push_back(SectorLight(w, &disc->transform(), k));
  for (int k = 0; k < WheelPlayManage::kSectors; ++k) wheel->itemParentTransArr.push_back(SectorItem(w, &disc->transform(), k));

  Img(w, "Rim", st, "wheel/rim", kWheelAt, {900.f, 900.f});
  eng::Image* lights = Img(w, "Lights", st, "wheel/lights", kWheelAt, {900.f, 900.f});
  eng::DOFade(*lights, 0.15f, 0.35f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo);
  Img(w, "Hub", st, "wheel/hub", kWheelAt, {200.f, 200.f});
  eng::Image* pointer = Img(w, "Pointer", st, "wheel/pointer", kWheelAt + glm::vec2(0.f, 450.f), {140.f, 175.f});
  // The pointer's tip, at the bottom of its art, reaches into the disc.
  Rect(&pointer->transform()).SetPivot({0.5f, 0.02f});
  Rect(&pointer->transform()).SetAnchoredPosition(kWheelAt + glm::vec2(0.f, kDisc / 2.f - 34.f));

  // Blocks taps on the wheel from the first spin on.
  GameObject* mask = Node(w, "WheelMask", st, kWheelAt, {900.f, 900.f});
  mask->AddComponent<eng::Image>()->SetColor({0.f, 0.f, 0.f, 0.f});
  mask->SetActive(false);
  wheel->maskTemp = mask;

  // The results of the spins: a locked reward still waiting below, the paid one over it.
  GameObject* results = Node(w, "Results", st, {0.f, kResultY}, {900.f, 220.f});
  results->AddComponent<ShownStack>();
  eng::Button* collect = nullptr;
  wheel->lockAddCoin = LockedPanel(w, &results->transform(), wheel, collect);
  wheel->commonAddCoin = PaidPanel(w, &results->transform(), wheel);
  out.videoCollect = collect;

  eng::Ref<WheelPlayManage> ref(wheel);
  eng::Image* spin = WideButton(w, "WheelSpin", st, "hud/button_green", {-235.f, kButtonsY}, {440.f, 150.f},
                                "免费转一次", false, 54, wheel->playWheelBtnText);
  wheel->playWheelBtnSprite = spin;
  out.spin = ButtonOn(spin, [ref] {
    if (ref) ref->SetWeelPlay();
  });
  eng::Image* again = WideButton(w, "WheelVideoSpin", st, "hud/button_yellow", {235.f, kButtonsY}, {440.f, 150.f},
                                 "全解锁再转", true, 48, wheel->doubleWheelBtnText);
  wheel->doubleWheelBtnSprite = again;
  out.videoSpin = ButtonOn(again, [ref] {
    if (ref) ref->VideoCoinBtn();
  });

  // The notice that no video could be had: the reward is given anyway.
  GameObject* notice = Node(w, "NoAdvertNotice", st, kWheelAt, {860.f, 130.f});
  auto* pill = notice->AddComponent<eng::Image>();
  pill->sprite = eng::SpriteRef{"ads/pill", ""};
  pill->raycastTarget = false;
  ShadowText(w, "Text", &notice->transform(), "暂无视频，奖励照样送给你！", 50, {0.f, 0.f}, {820.f, 120.f},
        {1.f, 0.93f, 0.6f, 1.f}, {0.f, 0.f, 0.f, 0.f});
  notice->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
  notice->AddComponent<PopInEffect>()->stay = 2.f;
  notice->SetActive(false);
  wheel->remindTextAds = notice;

  // The player's coins, as saved, top right.
  eng::Image* purse = Img(w, "Purse", rt, "ads/pill", {0.f, 0.f}, {250.f, 80.f});
  auto& pr = Rect(&purse->transform());
  pr.SetAnchors({1.f, 1.f}, {1.f, 1.f});
  pr.SetPivot({1.f, 1.f});
  pr.SetAnchoredPosition({-24.f, -22.f});
  Img(w, "Coin", &purse->transform(), "hud/coin", {-88.f, 0.f}, {70.f, 70.f});
  auto* total = ShadowText(w, "Total", &purse->transform(), "0", 44, {34.f, 0.f}, {170.f, 76.f}, {1.f, 0.93f, 0.6f, 1.f},
                           {0.f, 0.f, 0.f, 0.f});
  total->alignment = eng::TextAnchor::MiddleLeft;
  purse->gameObject().AddComponent<CoinTotalText>()->label = total;

  // The way back, under the buttons.
  eng::Image* back = Img(w, "WheelBack", st, "wheel/plate", {0.f, kButtonsY - 140.f}, {380.f, 110.f});
  ShadowText(w, "Text", &back->transform(), "返回地图", 48, {0.f, 2.f}, {340.f, 100.f}, kBrown, {0.f, 0.f, 0.f, 0.f});
  eng::Ref<GameObject> rootRef(root);
  out.back = ButtonOn(back, [rootRef, ref] {
    if (!rootRef) return;
    // A wheel still turning stops at once and pays before the way back.
    if (ref) ref->FinishSpin();
    World& world = rootRef->world();
    if (World::HasScene(kMapScene)) eng::SceneFade::FadeAndLoad(world, kMapScene, {0.f, 0.f, 0.f, 1.f}, 0.5f);
  });
  return out;
}

void RegisterWheelScene() {
  World::RegisterScene("Wheel", [](World& w) {
    // An existing MainParameter is used again with its values, and one is made only when there is
    // none.
    MainParameter* hub = MainParameter::parameterInstance.get();
    if (!hub) hub = w.CreateObject("MainParameter")->AddComponent<MainParameter>();
    // A clearCoinNum of 0 is replaced by 350, so the scene can be opened by itself with an amount
    // to show; any other value is kept.
    if (hub->clearCoinNum == 0) hub->clearCoinNum = 350;
    BuildSideFill(w, "Sides", "wheel/sides", kWheelSideLayer, -10.f);
    GameObject* canvas = eng::CreateCanvasObject(w, "WheelCanvas", 10);
    // The returned WheelObjects is not needed here, since the handlers are already connected.
    BuildWheel(w, &canvas->transform());
  });
}

}  // namespace scenes
