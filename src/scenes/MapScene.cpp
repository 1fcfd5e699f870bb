/*
 * Builds the "Map" scene, a tall scrolling level map, and answers where its level and box points
 * lie. BuildMapScene makes the save objects and two cameras first, then the landscape and the
 * points under one canvas content, and hands the pieces to the UIScriptLevel and CoinGetManage
 * components it has added. BuildDialogs then puts the coin total, the shop button and the dialogs
 * on two further canvases and wires most of their buttons back to those components. Canvas and
 * world units differ by kMapUnit, and the land beside the map lines up with it only while both use
 * the same tile arithmetic.
 */
#include "scenes/MapScene.hpp"

#include <cstdio>

#include "boss/BossCatalogue.hpp"
#include "core/MainParameter.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "platform/ui/SceneFade.hpp"
#include "player/BackdropCamera.hpp"
#include "player/TouchScreen.hpp"
#include "presentation/AudioButtonManage.hpp"
#include "presentation/DepthBackdrop.hpp"
#include "progress/CoinGetManage.hpp"
#include "progress/SetLevelBase.hpp"
#include "progress/UIScriptLevel.hpp"
#include "progress/WriteInfo.hpp"
#include "scenes/Backdrop.hpp"
#include "scenes/MapSceneTeach.hpp"
#include "scenes/SceneUi.hpp"
#include "scenes/SoundSwitches.hpp"

namespace scenes {

namespace {

using namespace ui;

// The 48 map points and the 15 coin-box points, in canvas units from the
// map's middle (y up); drawn to match by tools/map-art.py.
constexpr glm::vec2 kLevelPoints[48] = {
    {162.f, 5950.f}, {310.f, 5690.f}, {219.f, 5430.f}, {91.f, 5170.f}, {-58.f, 4910.f}, {-272.f, 4650.f},
    {-308.f, 4390.f}, {-111.f, 4130.f}, {62.f, 3870.f}, {183.f, 3610.f}, {303.f, 3350.f}, {223.f, 3090.f},
    {-42.f, 2830.f}, {-199.f, 2570.f}, {-240.f, 2310.f}, {-249.f, 2050.f}, {-80.f, 1790.f}, {194.f, 1530.f},
    {277.f, 1270.f}, {210.f, 1010.f}, {125.f, 750.f}, {-79.f, 490.f}, {-300.f, 230.f}, {-272.f, -30.f},
    {-104.f, -290.f}, {29.f, -550.f}, {206.f, -810.f}, {327.f, -1070.f}, {184.f, -1330.f}, {-46.f, -1590.f},
    {-165.f, -1850.f}, {-263.f, -2110.f}, {-268.f, -2370.f}, {-39.f, -2630.f}, {195.f, -2890.f}, {243.f, -3150.f},
    {234.f, -3410.f}, {141.f, -3670.f}, {-121.f, -3930.f}, {-296.f, -4190.f}, {-237.f, -4450.f}, {-128.f, -4710.f},
    {16.f, -4970.f}, {247.f, -5230.f}, {319.f, -5490.f}, {148.f, -5750.f}, {-21.f, -6010.f}, {-154.f, -6270.f},
};
// Ordered from the top of the map down, as the level points are. Box 0 at y 5523 lies between
// level 1 at 5690 and level 2 at 5430, counting from 0. The length is repeated as a plain 15 in
// BuildMapScene's loop and in MapCoinBoxPoint, so the three change together.
constexpr glm::vec2 kCoinBoxPoints[15] = {
    {-2.f, 5523.f}, {-56.f, 4546.f}, {271.f, 3988.f}, {64.f, 3332.f}, {-228.f, 2981.f},
    {-20.f, 2121.f}, {103.f, 1946.f}, {-20.f, 1077.f}, {-312.f, -410.f}, {-2.f, -929.f},
    {-48.f, -2275.f}, {-2.f, -3364.f}, {-62.f, -4242.f}, {-179.f, -5110.f}, {-229.f, -5889.f},
};

// One world unit of the map camera is this many canvas units of the map; with
// the camera's drag factor the map then keeps up with the finger (12 = drag
// factor x units, for an axis of 0.1 per reference pixel and 50 fixed steps to
// 60 frames).
constexpr float kMapUnit = 100.f;
// Tied to kMapUnit: 0.12 x 100 gives the 12 that keeps the map under the finger, so doubling one
// means halving the other.
constexpr float kDragFactor = 0.12f;
// kTiles x kTile must equal kMapSize.y (14 x 1000 = 14000), or the landscape ends short of the map
// or runs past it. The art is numbered from map/land_00 to map/land_13.
constexpr int kTiles = 14;
// Where the meadow's grass meets the soil, in world units below the map's top.
constexpr float kGrassLine = 15.6f;
constexpr float kTile = 1000.f;

// Builds one level button in its plain state: open art, empty number, boss mark and star row
// hidden. BuildMapScene hands over the function itself without calling it, so nothing in here may
// depend on which level the button is for.
eng::GameObject* LevelButtonTemplate(eng::World& w) {
  eng::GameObject* o = eng::CreateUIObject(w, "Level");
  Rect(o).SetSizeDelta({170.f, 170.f});
  auto* img = o->AddComponent<eng::Image>();
  img->sprite = eng::SpriteRef{"map/level_open", {}};
  auto* base = o->AddComponent<SetLevelBase>();
  auto* b = o->AddComponent<eng::Button>();
  // Lets a drag of the map begin on a button: a press that travels further than this does not
  // count as a click.
  b->clickTravel = 30.f;
  // The listener keeps a Ref and tests it on each click, so it does not call through a raw pointer
  // to a component that may be gone.
  eng::Ref<SetLevelBase> ref(base);
  b->AddListener([ref] {
    if (ref) ref->ButtonLevel();
  });
  scenes::Clicking(b, AudioButtonManage::kClick);
  Label(w, "Number", &o->transform(), "", 66, {0.f, 8.f}, {150.f, 100.f}, kWhite);
  Picture(w, "BossMark", &o->transform(), "map/boss_mark", {58.f, 70.f}, {96.f, 88.f})->gameObject().SetActive(false);
  eng::GameObject* stars = eng::CreateUIObject(w, "Stars", &o->transform());
  Rect(stars).SetAnchoredPosition({0.f, -92.f});
  // The slots stand at x -50, 0 and 50, the middle one 8 lower. Each gold star is a child of the
  // same size as its empty slot and covers it, so hiding the child alone turns the star back to
  // empty.
  for (int s = 0; s < 3; ++s) {
    eng::Image* slot = Picture(w, "Star" + std::to_string(s), &stars->transform(), "hud/star_empty",
                               {float(s - 1) * 50.f, s == 1 ? -8.f : 0.f}, {54.f, 54.f});
    Picture(w, "Gold", &slot->transform(), "hud/star", {0.f, 0.f}, {54.f, 54.f});
  }
  stars->SetActive(false);
  return o;
}

// Returns a builder for one look of the coin box. The builder keeps the art pointer, not a copy of
// the text, so the string must outlive the template; the callers pass literals.
eng::Template BoxTemplate(const char* art, bool button) {
  return [art, button](eng::World& w) {
    eng::GameObject* o = eng::CreateUIObject(w, "CoinBox");
    Rect(o).SetSizeDelta({150.f, 140.f});
    auto* img = o->AddComponent<eng::Image>();
    img->sprite = eng::SpriteRef{art, {}};
    // Only the box that can be opened takes touches; the locked and taken ones let them through.
    img->raycastTarget = button;
    if (button) {
      o->AddComponent<eng::Button>()->clickTravel = 30.f;
      // Swells to 1.1 in half a second and shrinks back, endlessly because of the -1, so the box
      // that can be opened is the one that pulses.
      eng::DOScale(o->transform(), 1.1f, 0.5f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo);
    }
    return o;
  };
}

// The dialogs over the map, on their own canvas, and the coin total above the map.
void BuildDialogs(eng::World& w, UIScriptLevel& map, CoinGetManage& boxes) {
  // Shared by value with the dialog handlers below, each of which tests it before use, so a click
  // does nothing once the map component is gone.
  eng::Ref<UIScriptLevel> mapRef(&map);
  auto closeAll = [mapRef] {
    if (mapRef) mapRef->CloseAllUI();
  };
  // The fade sits on the map's own object and is set up once; the start buttons of the ordinary
  // and the boss dialog both trigger it through startGame.
  eng::SceneFade* fade = map.gameObject().AddComponent<eng::SceneFade>();
  fade->sceneName = "Game";
  fade->duration = 0.5f;
  eng::Ref<eng::SceneFade> fadeRef(fade);
  auto startGame = [fadeRef] {
    if (fadeRef) fadeRef->FadeAndLoad();
  };

  // The canvas numbers set what covers what: the map at 0, these fixed buttons at 5, the dialogs
  // at 10.
  eng::Transform* hud = CanvasRoot(w, "MapHud", 5);
  eng::Image* bar = Picture(w, "CoinBar", hud, "map/coin_bar", {0.f, 0.f}, {420.f, 110.f});
  // Both anchors in the top left corner keep the bar there whatever the canvas's shape; the shop
  // button does the same at the top right.
  Rect(&bar->gameObject()).SetAnchors({0.f, 1.f}, {0.f, 1.f});
  Rect(&bar->gameObject()).SetAnchoredPosition({250.f, -90.f});
  Picture(w, "Coin", &bar->transform(), "hud/coin", {-160.f, -2.f}, {120.f, 120.f});
  map.coinAllText = Label(w, "CoinText", &bar->transform(), "0", 56, {40.f, -2.f}, {280.f, 90.f}, kWhite);
  map.coinAllText->alignment = eng::TextAnchor::MiddleLeft;
  // The shop, at the top right.
  eng::Button* shop = scenes::Clicking(TextButton(w, "shop", hud, "shop/shop_button", "", {0.f, 0.f}, {150.f, 150.f}, [&w] {
    eng::SceneFade::FadeAndLoad(w, "Shop", {0.f, 0.f, 0.f, 1.f}, 0.5f);
  }), AudioButtonManage::kClick);
  Rect(&shop->gameObject()).SetAnchors({1.f, 1.f}, {1.f, 1.f});
  Rect(&shop->gameObject()).SetAnchoredPosition({-100.f, -100.f});
  // White on a dark copy of itself, so that it reads over the sky.
  Label(w, "ShopTextShadow", &shop->transform(), "商店", 40, {3.f, -95.f}, {200.f, 60.f}, kInk);
  Label(w, "ShopText", &shop->transform(), "商店", 40, {0.f, -92.f}, {200.f, 60.f}, kWhite);

  eng::Transform* top = CanvasRoot(w, "MapDialogs", 10);
  // Made before the cards on this canvas, because later siblings draw over earlier ones: the mask
  // dims the map but not the dialogs. It is a separate object from the cards, so showing a card
  // does not by itself show the mask.
  eng::GameObject* mask = Dimmer(w, "Mask", top, 0.55f);
  mask->SetActive(false);
  map.maskUI = mask;

  // An ordinary level: the boss to beat, what the level pays, the start.
  eng::Text* title = nullptr;
  eng::GameObject* start = Card(w, "StartDialog", top, {860.f, 900.f}, "第 1 关", &title);
  // Must be stored before the boss card is made, since that call overwrites the same local
  // variable with its own title.
  map.levelTitleText = title;
  eng::Transform* st = &start->transform();
  Picture(w, "BossBack", st, "hud/skill_panel", {0.f, 150.f}, {340.f, 340.f})->SetColor({1.f, 0.9f, 0.7f, 0.8f});
  map.levelBossImage = Picture(w, "Boss", st, "", {0.f, 150.f}, {300.f, 300.f});
  map.levelBossNameText = Label(w, "BossName", st, "", 54, {0.f, -55.f}, {720.f, 80.f});
  Picture(w, "Coin", st, "hud/coin", {-190.f, -150.f}, {80.f, 80.f});
  map.levelCoinText = Label(w, "Coins", st, "", 46, {40.f, -150.f}, {380.f, 80.f}, {0.75f, 0.42f, 0.05f, 1.f});
  scenes::Clicking(TextButton(w, "play", st, "hud/button_green", "开始", {0.f, -300.f}, {420.f, 140.f}, startGame), AudioButtonManage::kClick);
  scenes::Clicking(TextButton(w, "close", st, "hud/close", "", {370.f, 400.f}, {110.f, 110.f}, closeAll), AudioButtonManage::kClick);
  start->SetActive(false);
  map.starParentUI = start;

  // A boss level: the boss, the rating, the boss in its three skins for the
  // three difficulties, what the chosen one pays, the start.
  eng::GameObject* boss = Card(w, "BossDialog", top, {940.f, 1180.f}, "首领关", &title);
  map.bossTitleText = title;
  map.bossNameText = Label(w, "BossName", &boss->transform(), "", 54, {0.f, 410.f}, {760.f, 80.f});
  eng::GameObject* stars = eng::CreateUIObject(w, "Stars", &boss->transform());
  Rect(stars).SetAnchoredPosition({0.f, 295.f});
  // Emptied first so that a star's place in the list is its number, 0 to 2 from left to right. The
  // list holds the gold stars, not the slots, and they start hidden.
  map.starArr.clear();
  for (int s = 0; s < 3; ++s) {
    const glm::vec2 at{float(s - 1) * 150.f, s == 1 ? 20.f : 0.f};
    eng::Image* slot = Picture(w, "Slot" + std::to_string(s), &stars->transform(), "hud/star_empty", at, {130.f, 130.f});
    eng::Image* gold = Picture(w, "Star", &slot->transform(), "hud/star", {0.f, 0.f}, {130.f, 130.f});
    gold->gameObject().SetActive(false);
    map.starArr.push_back(&gold->gameObject());
  }
  Label(w, "Choose", &boss->transform(), "选择难度", 52, {0.f, 190.f}, {600.f, 80.f});
  // Frames and faces are filled side by side in the loop below, so index k means the same
  // difficulty in both lists, in kDifficultyNames and in SelectBossLevel.
  map.selectbossLeve.clear();
  map.bossSkinImages.clear();
  for (int k = 0; k < 3; ++k) {
    // Gives x -270, 0 and 270; with frames 250 wide that leaves a gap of 20 between neighbours.
    const glm::vec2 at{float(k - 1) * 270.f, 20.f};
    eng::Image* frame = Picture(w, "Frame" + std::to_string(k), &boss->transform(), "map/difficulty_frame", at,
                                {250.f, 250.f});
    map.selectbossLeve.push_back(frame);
    // The boss's own picture in the skin of the difficulty, set on opening.
    eng::Image* face =
        Picture(w, "difficulty" + std::to_string(k), &boss->transform(), "", at, {220.f, 220.f}, true);
    // k is captured by value, so each face keeps its own difficulty after the loop has moved on.
    face->gameObject().AddComponent<eng::Button>()->AddListener([mapRef, k] {
      if (mapRef) mapRef->SelectBossLevel(k);
    });
    scenes::Clicking(face->gameObject().GetComponent<eng::Button>(), AudioButtonManage::kClickSoft);
    map.bossSkinImages.push_back(face);
    Label(w, "Name", &face->transform(), UIScriptLevel::kDifficultyNames[size_t(k)], 46, {0.f, -150.f},
          {240.f, 70.f});
  }
  map.bossDifficultyText = Label(w, "Difficulty", &boss->transform(), "", 48, {-200.f, -215.f}, {380.f, 70.f});
  Picture(w, "Coin", &boss->transform(), "hud/coin", {40.f, -215.f}, {70.f, 70.f});
  map.bossCoinText =
      Label(w, "Coins", &boss->transform(), "", 44, {230.f, -215.f}, {330.f, 70.f}, {0.75f, 0.42f, 0.05f, 1.f});
  Label(w, "Stars Hint", &boss->transform(), "难度越高，通关后得到的星星越多", 36, {0.f, -290.f}, {820.f, 60.f},
        {0.55f, 0.35f, 0.2f, 1.f}, false);
  scenes::Clicking(TextButton(w, "challenge", &boss->transform(), "hud/button_green", "挑战", {0.f, -420.f}, {420.f, 140.f},
             startGame), AudioButtonManage::kClick);
  scenes::Clicking(TextButton(w, "close", &boss->transform(), "hud/close", "", {410.f, 550.f}, {110.f, 110.f}, closeAll), AudioButtonManage::kClick);
  boss->SetActive(false);
  map.startBossOpenUI = boss;

  // A locked level.
  eng::GameObject* remind = Card(w, "LockedRemind", top, {820.f, 640.f}, "尚未解锁");
  Picture(w, "Lock", &remind->transform(), "hud/lock_icon", {0.f, 110.f}, {170.f, 170.f});
  Label(w, "Hint", &remind->transform(), "先打通前面的关卡，\n才能挑战这一关哦！", 48, {0.f, -60.f}, {720.f, 150.f});
  scenes::Clicking(TextButton(w, "gotit", &remind->transform(), "hud/button_yellow", "知道了", {0.f, -215.f}, {380.f, 130.f},
             closeAll), AudioButtonManage::kClick);
  remind->SetActive(false);
  map.remindLevelCloseParentUI = remind;

  // Coins from a box.
  eng::GameObject* coinLayer = Dimmer(w, "CoinPanel", top, 0.55f);
  eng::GameObject* coinCard = Card(w, "Card", &coinLayer->transform(), {820.f, 660.f}, "获得金币");
  Picture(w, "Coin", &coinCard->transform(), "hud/coin", {-130.f, 70.f}, {170.f, 170.f});
  eng::Text* amount = Label(w, "Amount", &coinCard->transform(), "+0", 96, {90.f, 70.f}, {360.f, 140.f},
                            {0.85f, 0.5f, 0.05f, 1.f});
  eng::Ref<CoinGetManage> boxesRef(&boxes);
  scenes::Clicking(TextButton(w, "ok", &coinCard->transform(), "hud/button_green", "好的", {0.f, -200.f}, {380.f, 130.f},
             [boxesRef] {
               if (boxesRef) boxesRef->CloseCoinUI();
             }), AudioButtonManage::kClick);
  // The card is a child of its dimmer here, so this one switch hides or shows both, without the
  // shared mask. The notice below is built the same way.
  coinLayer->SetActive(false);
  boxes.getCoinUIShow = coinLayer;
  boxes.getCoinText = amount;

  // What the player must know about the saves.
  eng::GameObject* noticeLayer = Dimmer(w, "Notice", top, 0.6f);
  eng::GameObject* noticeCard = Card(w, "Card", &noticeLayer->transform(), {940.f, 860.f}, "存档提示");
  eng::Text* notice = Label(w, "Text", &noticeCard->transform(), "", 40, {0.f, 40.f}, {800.f, 520.f}, kInk, false);
  scenes::Clicking(TextButton(w, "noted", &noticeCard->transform(), "hud/button_yellow", "知道了", {0.f, -310.f},
             {380.f, 130.f}, [mapRef] {
               // Asks for the next notice instead of using closeAll, so it is the map component
               // that decides whether the panel goes on or closes.
               if (mapRef) mapRef->ShowNextNotice();
             }), AudioButtonManage::kClick);
  noticeLayer->SetActive(false);
  map.noticeParentUI = noticeLayer;
  map.noticeText = notice;
}

// Order matters: the cameras come before the backdrop that refers to them, and the map and box
// components before BuildDialogs, which fills their fields.
void BuildMapScene(eng::World& w) {
  w.CreateObject("MainParameter")->AddComponent<MainParameter>();
  w.CreateObject("WriteInfo")->AddComponent<WriteInfo>();

  eng::GameObject* camObj = w.CreateObject("Map Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0.f, 0.f, TouchScreen::kClampZ});
  auto* cam = camObj->AddComponent<eng::Camera>();
  // Half the visible height: 2 x 9.6 x kMapUnit = 1920 canvas units, which with the map's width of
  // 1080 makes the 9 : 16 play area.
  cam->orthographicSize = 9.6f;
  cam->backgroundColor = {0.16f, 0.1f, 0.07f, 1.f};
  auto* drag = camObj->AddComponent<TouchScreen>();
  drag->is2D = true;
  drag->CAM_Xspeed = drag->CAM_Yspeed = kDragFactor;
  drag->wheelStep = 2.6f;

  // A wide window shows the map's ground going on at its sides: rock by
  // depth, as the map's own strata lie, behind the play area.
  cam->cullingMask = ~(1u << kBackdropLayer);
  // The two cameras split the layers between them: the map camera sees all but kBackdropLayer,
  // this one sees nothing else. Its lower depth draws it first, behind the play area.
  eng::GameObject* fillObj = w.CreateObject("Backdrop Camera");
  auto* fill = fillObj->AddComponent<eng::Camera>();
  fill->fillsWindow = true;
  fill->depth = -10.f;
  fill->cullingMask = 1u << kBackdropLayer;
  fill->backgroundColor = cam->backgroundColor;
  fillObj->AddComponent<BackdropCamera>()->leader = cam;
  auto* rock = w.CreateObject("Rock")->AddComponent<DepthBackdrop>();
  rock->view = fill;
  rock->layer = kBackdropLayer;
  // Half the map is 14000 / 2 / 100 = 70 world units, so the surface lies at 70 - 15.6 = 54.4.
  rock->surfaceY = kMapSize.y * 0.5f / kMapUnit - kGrassLine;
  rock->strata = {
      {0.f, {0.78f, 0.6f, 0.42f, 1.f}, eng::SpriteRef{"bg/rock_earth", {}}},
      {33.f, {0.62f, 0.36f, 0.26f, 1.f}, eng::SpriteRef{"bg/rock_clay", {}}},
      {48.f, {0.48f, 0.48f, 0.54f, 1.f}, eng::SpriteRef{"bg/rock_stone", {}}},
      {72.f, {0.26f, 0.34f, 0.55f, 1.f}, eng::SpriteRef{"bg/rock_slate", {}}},
      {98.f, {0.36f, 0.2f, 0.2f, 1.f}, eng::SpriteRef{"bg/rock_crystal", {}}},
  };
  rock->skyTexture = eng::SpriteRef{"bg/sky", {}};
  rock->surfaceTexture = eng::SpriteRef{"bg/surface", {}};
  // In front of the rock, the map's own landscape goes on beside it: each
  // tile's mirror image edge to edge with it, then the tile itself again, on
  // both sides, where the map's canvas units put them in the world (the map
  // camera sees one world unit as kMapUnit canvas units on a 9 : 16 play
  // area, the only shape with sides). The same horizon, grass line and strata,
  // and nothing cut at the play area's edge.
  for (int k = 0; k < kTiles; ++k) {
    char art[32];
    std::snprintf(art, sizeof art, "map/land_%02d", k);
    // Tile 0 is centred at (7000 - 500) / 100 = 65 and tile 13 at -65. This is the formula of the
    // canvas tiles further down divided by kMapUnit; change one without the other and the strata
    // no longer meet at the edge of the play area.
    const float centre = (kMapSize.y * 0.5f - kTile * float(k) - kTile * 0.5f) / kMapUnit;
    const glm::vec2 size = glm::vec2(kMapSize.x, kTile + 4.f) / kMapUnit;
    for (int side : {-1, 1})
      for (int n : {1, 2}) {
        eng::GameObject* o = w.CreateObject("LandSide");
        // Without this layer the map camera would draw the tile and the backdrop camera would not.
        o->layer = kBackdropLayer;
        // A tile is 10.8 wide, so the copies stand at x -21.6, -10.8, 10.8 and 21.6, leaving the
        // middle to the map itself.
        o->transform().SetPosition({float(side * n) * size.x, centre, rock->tileZ - 1.f});
        auto* sr = o->AddComponent<eng::SpriteRenderer>(eng::SpriteRef{art, {}}, size);
        // Only the inner copy is mirrored, so equal edges touch on both of its sides: the map's
        // tile within, the unflipped copy without.
        sr->flipX = n == 1;
        // A little in shadow: the map itself is the bright middle.
        sr->SetColor({0.86f, 0.86f, 0.86f, 1.f});
      }
  }

  eng::Transform* canvas = CanvasRoot(w, "MapCanvas", 0);
  eng::GameObject* content = eng::CreateUIObject(w, "MapContent", canvas);
  Rect(content).SetSizeDelta(kMapSize);
  // The landscape in tiles from the top, each 2 units taller at both ends.
  for (int k = 0; k < kTiles; ++k) {
    char art[32];
    std::snprintf(art, sizeof art, "map/land_%02d", k);
    const float centre = kMapSize.y * 0.5f - kTile * float(k) - kTile * 0.5f;
    // Skipping four characters drops "map/" and leaves "land_00" as the object's name. The 4 extra
    // units of height make neighbouring tiles overlap, so no gap shows between them.
    Picture(w, art + 4, &content->transform(), art, {0.f, centre}, {kMapSize.x, kTile + 4.f});
  }

  auto* mapObj = w.CreateObject("UIScriptLevel");
  auto* map = mapObj->AddComponent<UIScriptLevel>();
  map->mapContent = &Rect(content);
  map->mapUnit = kMapUnit;
  map->cameraTouchMove = drag;
  map->prefebSpriteLevel = LevelButtonTemplate;
  map->targetLevelSprite = eng::SpriteRef{"map/level_target", {}};
  map->lockLevelSprite = eng::SpriteRef{"map/level_locked", {}};
  map->targetNumberColor = {0.5f, 0.24f, 0.02f, 1.f};
  // Copies the catalogue's tables entry by entry, so the map works on its own arrays.
  for (int n = 0; n < 48; ++n) map->monsterTypeArr[size_t(n)] = BossCatalogue::monsterTypeArr()[size_t(n)];
  for (int b = 0; b < 12; ++b) map->level_BossNumArr[size_t(b)] = BossCatalogue::level_BossNumArr()[size_t(b)];

  auto* boxes = w.CreateObject("CoinGetManage")->AddComponent<CoinGetManage>();
  boxes->openCoinPrefeb = BoxTemplate("map/box_open", true);
  boxes->closeCoinPrefeb = BoxTemplate("map/box_locked", false);
  boxes->takenCoinPrefeb = BoxTemplate("map/box_taken", false);
  eng::GameObject* boxRoot = eng::CreateUIObject(w, "CoinPoints", &content->transform());
  // These objects draw nothing; they only mark places, at the size of the box template. Pushing
  // them in order makes the index in coinGetPointArr the box number that MapCoinBoxPoint takes.
  for (int i = 0; i < 15; ++i) {
    eng::GameObject* p = eng::CreateUIObject(w, "CoinPoint" + std::to_string(i), &boxRoot->transform());
    Rect(p).SetSizeDelta({150.f, 140.f});
    Rect(p).SetAnchoredPosition(MapCoinBoxPoint(i));
    boxes->coinGetPointArr.push_back(&p->transform());
  }
  eng::GameObject* pointRoot = eng::CreateUIObject(w, "LevelPoints", &content->transform());
  // As with the boxes, the index in rectTransLevelPos is the level counted from 0, and the size
  // matches the level button's.
  for (int n = 0; n < 48; ++n) {
    eng::GameObject* p = eng::CreateUIObject(w, "LevelPoint" + std::to_string(n), &pointRoot->transform());
    Rect(p).SetSizeDelta({170.f, 170.f});
    Rect(p).SetAnchoredPosition(MapLevelPoint(n));
    map->rectTransLevelPos.push_back(&Rect(p));
  }
  // The marker stands over the level's button, bobbing.
  eng::GameObject* marker = eng::CreateUIObject(w, "Marker", &content->transform());
  Rect(marker).SetSizeDelta({10.f, 10.f});
  eng::Image* cat = Picture(w, "Cat", &marker->transform(), "map/marker_cat", {0.f, 150.f}, {136.f, 160.f});
  // Only the cat inside the marker bobs, so the marker can be moved to another level without
  // disturbing the tween. The goal is worked out from the cat's height at this moment, so the cat
  // must already be in place.
  eng::DOLocalMoveY(cat->transform(), cat->transform().localPosition().y + 18.f, 0.7f)
      .SetEase(eng::Ease::InOutSine)
      .SetLoops(-1, eng::LoopType::Yoyo);
  marker->SetActive(false);
  map->catParentTrans = &Rect(marker);

  BuildDialogs(w, *map, *boxes);
  // Gets the cat's picture, not the marker around it, because the picture is what becomes the
  // speaker that can be tapped. The clouds it adds to the content come after the tiles and so draw
  // over them.
  AddMapSceneTeach(w, content, &cat->gameObject());
}

}  // namespace

// Levels count from 0: level 0 gives (162, 5950) and level 47 gives (-154, -6270). Anything
// outside, such as -1 or 48, gives (0, 0), the middle of the map, which a caller cannot tell from
// a real place.
glm::vec2 MapLevelPoint(int level) { return level >= 0 && level < 48 ? kLevelPoints[level] : glm::vec2(0.f); }
glm::vec2 MapCoinBoxPoint(int box) { return box >= 0 && box < 15 ? kCoinBoxPoints[box] : glm::vec2(0.f); }

// Only ties the name to the builder; nothing is built until a scene change asks for "Map", so this
// has to run before the first such change.
void RegisterMapScene() { eng::World::RegisterScene("Map", BuildMapScene); }

}  // namespace scenes
