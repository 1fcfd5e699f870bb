#include "scenes/ShopScene.hpp"

#include <array>
#include <string>

#include "core/MainParameter.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/SceneFade.hpp"
#include "platform/ui/Text.hpp"
#include "player/AnimalRig.hpp"
#include "player/AnimatorController.hpp"
#include "player/BackdropCamera.hpp"
#include "player/ButtonDownNew.hpp"
#include "player/CharactorControl.hpp"
#include "player/ExampleSwapMaterials.hpp"
#include "player/ItemCatalogue.hpp"
#include "presentation/AudioButtonManage.hpp"
#include "progress/WriteInfo.hpp"
#include "scenes/Backdrop.hpp"
#include "scenes/DialogueScene.hpp"
#include "scenes/SceneAudio.hpp"
#include "tutorial/PeopleTouchTalk.hpp"
#include "shop/CelebrationBurst.hpp"
#include "shop/ShopViewFit.hpp"
#include "shop/SwapperAllMy.hpp"
#include "shop/TimeDestroy.hpp"
#include "shop/screenImage.hpp"

namespace scenes {

namespace {

using eng::GameObject;
using eng::SpriteRef;
using eng::World;
using Ui = AudioButtonManage::Sound;

// The world is seen 3.26 units wide (331 canvas units a unit). The feet of
// the shown character stand 408 canvas units above 35 % of the screen's
// height: on the reference screen 120 above the shop's panel (900 units
// tall), and a tall screen's extra height goes a third below them.
constexpr float kCameraSize = 2.9f;
constexpr float kFeetFraction = 0.35f, kFeetOffset = 408.f;
// The layer of the shown character (the picture's camera sees only it and
// its stage).
constexpr int kShowLayer = 15;
// Where the back button goes.
constexpr const char* kShopReturnScene = "Map";

const glm::vec4 kInk{0.32f, 0.19f, 0.09f, 1.f};       // dark brown text on the planks
const glm::vec4 kCream{1.f, 0.97f, 0.88f, 1.f};
const glm::vec4 kGold{1.f, 0.85f, 0.3f, 1.f};

eng::RectTransform& Rect(GameObject* o) { return o->transformAs<eng::RectTransform>(); }

GameObject* UI(World& w, const std::string& name, eng::Transform* parent, glm::vec2 anchor, glm::vec2 pos,
               glm::vec2 size) {
  GameObject* o = eng::CreateUIObject(w, name, parent);
  auto& r = Rect(o);
  r.SetAnchors(anchor, anchor);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(pos);
  return o;
}

eng::Image* Picture(World& w, const std::string& name, eng::Transform* parent, const std::string& art,
                    glm::vec2 pos, glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) {
  GameObject* o = UI(w, name, parent, anchor, pos, size);
  auto* img = o->AddComponent<eng::Image>();
  if (!art.empty()) img->sprite = SpriteRef{art, {}};
  img->raycastTarget = false;
  return img;
}

eng::Text* Label(World& w, const std::string& name, eng::Transform* parent, const std::string& text, int size,
                 glm::vec2 pos, glm::vec2 box, glm::vec4 colour, bool bold = true,
                 eng::TextAnchor align = eng::TextAnchor::MiddleCenter) {
  GameObject* o = UI(w, name, parent, {0.5f, 0.5f}, pos, box);
  auto* t = o->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->alignment = align;
  t->SetColor(colour);
  return t;
}

eng::Button* ButtonOf(GameObject* o) {
  o->GetComponent<eng::Image>()->raycastTarget = true;
  return o->AddComponent<eng::Button>();
}

// ---- the world: the room, the stage, the three characters ----

struct Models {
  std::array<GameObject*, 3> obj{};
  std::array<AnimalRig*, 3> rig{};
  std::array<ExampleSwapMaterials*, 3> face{};
};

Models BuildStage(World& w) {
  // The room's art has its middle 0.2 below its floor line and the feet 0.35
  // below that line: its middle is 0.2 above the feet.
  // The room stands on the backdrop's layer, so that a wide window shows it
  // going on: the room's mirror image edge to edge with it, then the room
  // again, on both sides, so the shelves run on at their own heights and
  // nothing on them is cut where two pieces meet.
  GameObject* room = w.CreateObject("Backdrop");
  room->layer = kBackdropLayer;
  room->transform().SetPosition({0.f, 0.2f, 4.f});
  const glm::vec2 roomSize{3.8f, 8.4f};
  room->AddComponent<eng::SpriteRenderer>(SpriteRef{"shop/backdrop", {}}, roomSize)->sortingOrder = -10;
  for (int side : {-1, 1})
    for (int n = 1; n <= 3; ++n) {
      GameObject* piece = w.CreateObject("RoomSide", &room->transform());
      piece->layer = kBackdropLayer;
      piece->transform().SetLocalPosition({float(side * n) * roomSize.x, 0.f, 0.f});
      auto* sr = piece->AddComponent<eng::SpriteRenderer>(SpriteRef{"shop/backdrop", {}}, roomSize);
      sr->sortingOrder = -10;
      sr->flipX = n % 2 == 1;
      // A little in shadow: the shop itself is the bright middle.
      sr->SetColor({0.86f, 0.86f, 0.86f, 1.f});
    }

  GameObject* stage = w.CreateObject("Stage");
  stage->layer = kShowLayer;
  stage->transform().SetPosition({0.f, -0.1f, 0.5f});
  stage->AddComponent<eng::SpriteRenderer>(SpriteRef{"shop/pedestal", {}}, glm::vec2(1.7f, 0.6f));

  Models m;
  GameObject* holder = w.CreateObject("Charactors");
  holder->layer = kShowLayer;
  for (int kind = 0; kind < 3; ++kind) {
    GameObject* o = w.CreateObject(AnimalRig::KindFolder(kind), &holder->transform());
    o->layer = kShowLayer;
    o->transform().SetLocalEulerAngles({0.f, CharactorControl::kFaceCamera, 0.f});
    o->AddComponent<eng::Animator>()->SetController(AnimalRig::CharacterController());
    auto* rig = o->AddComponent<AnimalRig>();
    rig->animal = AnimalRig::KindFolder(kind);
    rig->holdTool = true;
    m.face[size_t(kind)] = o->AddComponent<ExampleSwapMaterials>();
    m.obj[size_t(kind)] = o;
    m.rig[size_t(kind)] = rig;
  }
  return m;
}

eng::Camera* ShopCamera(World& w) {
  GameObject* camObj = w.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0.f, 0.f, -16.f});
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = kCameraSize;
  cam->backgroundColor = {0.35f, 0.2f, 0.1f, 1.f};
  auto* fit = camObj->AddComponent<ShopViewFit>();
  fit->sceneSize = kCameraSize;
  fit->feetFraction = kFeetFraction;
  fit->feetOffset = kFeetOffset;
  fit->LateUpdate();
  // The window beside the play area shows the room going on.
  GameObject* backObj = w.CreateObject("Backdrop Camera");
  auto* back = backObj->AddComponent<eng::Camera>();
  back->fillsWindow = true;
  back->depth = -10.f;
  back->cullingMask = 1u << kBackdropLayer;
  back->backgroundColor = cam->backgroundColor;
  backObj->AddComponent<BackdropCamera>()->leader = cam;
  return cam;
}

// The camera of the picture: the character and its stage, nothing else, on
// a warm backing; it draws only when asked.
eng::Camera* PictureCamera(World& w) {
  GameObject* o = w.CreateObject("Picture Camera");
  o->transform().SetPosition({0.f, 0.72f, -16.f});
  auto* cam = o->AddComponent<eng::Camera>();
  cam->orthographicSize = 1.25f;
  cam->cullingMask = 1u << kShowLayer;
  cam->backgroundColor = {1.f, 0.86f, 0.55f, 1.f};
  cam->targetTexture = std::make_shared<eng::RenderTexture>(1, 1);
  return cam;
}

// ---- the canvas ----

struct Row {
  eng::Image* button = nullptr;
  eng::Text* caption = nullptr;
  eng::Text* price = nullptr;
  eng::Text* name = nullptr;
  GameObject* mark = nullptr;
  GameObject* coin = nullptr;
  eng::Button* buy = nullptr;
  eng::Button* next = nullptr;
};

// The buttons are named for the simulator's press: head_next, head_buy, ...
const char* kRowNames[5] = {"head", "bag", "weapon", "charactor", "skin"};

Row BuildRow(World& w, eng::Transform* panel, int category, float y, const std::string& label) {
  Row row;
  const std::string base = kRowNames[category];
  GameObject* plank = &Picture(w, base + "_row", panel, "shop/row", {0.f, y}, {960.f, 138.f})->gameObject();
  eng::Transform* p = &plank->transform();
  Picture(w, "Tag", p, "shop/tag", {-378.f, 4.f}, {176.f, 86.f});
  Label(w, "Label", p, label, 42, {-372.f, 6.f}, {150.f, 70.f}, kCream);
  row.name = Label(w, "Name", p, "", 40, {-122.f, 6.f}, {206.f, 80.f}, kInk, true, eng::TextAnchor::MiddleLeft);
  // The tick stands on the item's name, not on the category's tag.
  row.mark = &Picture(w, "Worn", p, "shop/check", {-252.f, 6.f}, {46.f, 46.f})->gameObject();
  if (category != ItemCatalogue::Charactor) {
    GameObject* next = &Picture(w, base + "_next", p, "shop/next", {20.f, 6.f}, {104.f, 104.f})->gameObject();
    row.next = ButtonOf(next);
  }
  row.coin = &Picture(w, "Coin", p, "hud/coin", {96.f, 6.f}, {56.f, 56.f})->gameObject();
  row.price = Label(w, "Price", p, "", 40, {196.f, 6.f}, {144.f, 70.f}, kInk, true, eng::TextAnchor::MiddleLeft);
  row.button = Picture(w, base + "_buy", p, "shop/button_blue", {378.f, 8.f}, {196.f, 112.f});
  row.buy = ButtonOf(&row.button->gameObject());
  row.caption = Label(w, "Caption", &row.button->transform(), "", 34, {0.f, 6.f}, {180.f, 104.f}, glm::vec4(1.f));
  row.caption->lineSpacing = 0.95f;
  return row;
}

// A window over everything: a dim cover that catches taps, and a card.
GameObject* Window(World& w, const std::string& name, eng::Transform* canvas, glm::vec2 cardSize, GameObject** card) {
  GameObject* cover = eng::CreateUIObject(w, name, canvas);
  auto& r = Rect(cover);
  r.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  r.SetOffsetMin({0.f, 0.f});
  r.SetOffsetMax({0.f, 0.f});
  auto* dim = cover->AddComponent<eng::Image>();
  dim->SetColor({0.f, 0.f, 0.f, 0.55f});
  dim->fillsWindow = true;
  // Low on the screen, so that the character shows what is being bought.
  *card = &Picture(w, "Card", &cover->transform(), "hud/panel", {0.f, -330.f}, cardSize)->gameObject();
  Rect(*card).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  return cover;
}

void BuildShop(World& w) {
  // The save and the hub, when the game starts here.
  w.CreateObject("MainParameter")->AddComponent<MainParameter>();
  w.CreateObject("WriteInfo")->AddComponent<WriteInfo>();
  BuildSceneAudio(w, Bgm::shop, false);
  ShopCamera(w);
  Models models = BuildStage(w);
  eng::Camera* picture = PictureCamera(w);

  GameObject* canvasObj = eng::CreateUIObject(w, "ShopCanvas");
  canvasObj->AddComponent<eng::Canvas>()->sortingOrder = 10;
  eng::Transform* ct = &canvasObj->transform();

  // ---- the top: back, the sign, the coins, the three tabs ----
  GameObject* top = UI(w, "Top", ct, {0.5f, 1.f}, {0.f, -95.f}, {1080.f, 190.f});
  eng::Transform* tt = &top->transform();
  GameObject* back = &Picture(w, "back", tt, "shop/back", {-450.f, -4.f}, {120.f, 120.f})->gameObject();
  eng::Button* backButton = ButtonOf(back);
  Picture(w, "Sign", tt, "shop/tag", {-60.f, 0.f}, {380.f, 130.f})->SetColor({1.f, 0.92f, 0.6f, 1.f});
  Label(w, "Title", tt, "商店", 76, {-40.f, 4.f}, {300.f, 110.f}, kCream);
  Picture(w, "CoinPill", tt, "shop/coin_pill", {338.f, 0.f}, {300.f, 104.f});
  Picture(w, "CoinIcon", tt, "hud/coin", {230.f, 2.f}, {86.f, 86.f});
  eng::Text* coins = Label(w, "Coins", tt, "0", 54, {360.f, 2.f}, {200.f, 90.f}, kGold, true,
                           eng::TextAnchor::MiddleLeft);

  // The three tabs stand in a column at the left, beside the character, so
  // that a tall hat never reaches them.
  GameObject* tabs = UI(w, "Tabs", ct, {0.5f, 1.f}, {-418.f, -455.f}, {170.f, 500.f});
  std::array<eng::Image*, 3> tabImages{};
  std::array<eng::Button*, 3> tabButtons{};
  const char* tabNames[3] = {"tab_rabbit", "tab_cat", "tab_bear"};
  for (int k = 0; k < 3; ++k) {
    const float y = (1.f - float(k)) * 166.f;
    // The frame catches the tap; the portrait in it is what fades.
    eng::Image* frame = Picture(w, tabNames[k], &tabs->transform(), "shop/tab", {0.f, y}, {152.f, 152.f});
    tabButtons[size_t(k)] = ButtonOf(&frame->gameObject());
    tabImages[size_t(k)] = Picture(w, "Portrait", &frame->transform(),
                                   std::string("shop/tab_") + AnimalRig::KindFolder(k), {0.f, 7.f}, {130.f, 130.f});
  }

  // ---- the middle: turn the character, take its picture ----
  // Placed on the character's feet, as the camera places them.
  GameObject* middle = UI(w, "Middle", ct, {0.5f, kFeetFraction}, {0.f, kFeetOffset}, {1080.f, 10.f});
  eng::Transform* mt = &middle->transform();
  // The shown character speaks when tapped: a clear area over it (about 1.6
  // world units tall above its feet), its bubble beside the head, clear of
  // the picture button.
  GameObject* talker = UI(w, "ShopTalk", mt, {0.5f, 0.5f}, {0.f, 270.f}, {360.f, 520.f});
  talker->AddComponent<eng::Image>()->SetColor(glm::vec4(0.f));
  PeopleTouchTalk* speaker = AddSpeaker(w, talker, ShopLines(2), {-200.f, 190.f});
  GameObject* turnLeft = &Picture(w, "turn_left", mt, "shop/turn", {-330.f, 70.f}, {110.f, 110.f})->gameObject();
  turnLeft->transform().SetLocalScale({-1.f, 1.f, 1.f});
  turnLeft->GetComponent<eng::Image>()->raycastTarget = true;
  GameObject* turnRight = &Picture(w, "turn_right", mt, "shop/turn", {330.f, 70.f}, {110.f, 110.f})->gameObject();
  turnRight->GetComponent<eng::Image>()->raycastTarget = true;
  auto* tl = turnLeft->AddComponent<ButtonDownNew>();
  tl->isLeft = true;
  auto* tr = turnRight->AddComponent<ButtonDownNew>();
  tr->isLeft = false;
  GameObject* shot = &Picture(w, "photo", mt, "shop/camera", {400.f, 400.f}, {120.f, 120.f})->gameObject();
  eng::Button* shotButton = ButtonOf(shot);
  eng::Image* noticeBack = Picture(w, "ShotNotice", mt, "shop/coin_pill", {0.f, -20.f}, {1000.f, 150.f});
  eng::Text* notice = Label(w, "Text", &noticeBack->transform(), "", 32, {0.f, 2.f}, {940.f, 130.f}, glm::vec4(1.f));
  noticeBack->gameObject().SetActive(false);

  // ---- the bottom: the five categories ----
  GameObject* panelObj = &Picture(w, "Panel", ct, "hud/panel", {0.f, 455.f}, {1060.f, 880.f}, {0.5f, 0.f})->gameObject();
  eng::Transform* pt = &panelObj->transform();
  SwapperAllMy* shop = w.CreateObject("SwapperAllMy")->AddComponent<SwapperAllMy>();
  std::array<Row, 5> rows;
  for (int c = 0; c < 5; ++c) rows[size_t(c)] = BuildRow(w, pt, c, 312.f - float(c) * 154.f, shop->nameStrArr[size_t(c)]);

  // ---- the confirmation ----
  GameObject* card = nullptr;
  GameObject* confirm = Window(w, "BuyWindow", ct, {820.f, 620.f}, &card);
  eng::Transform* cdt = &card->transform();
  Label(w, "Question", cdt, "确定购买吗？", 60, {0.f, 196.f}, {700.f, 100.f}, kInk);
  eng::Text* confirmName = Label(w, "Item", cdt, "", 52, {0.f, 96.f}, {700.f, 90.f}, {0.75f, 0.3f, 0.12f, 1.f});
  Picture(w, "Coin", cdt, "hud/coin", {-90.f, -4.f}, {84.f, 84.f});
  eng::Text* confirmPrice =
      Label(w, "Price", cdt, "", 60, {78.f, -4.f}, {240.f, 90.f}, kInk, true, eng::TextAnchor::MiddleLeft);
  eng::Image* sure = Picture(w, "buy_sure", cdt, "hud/button_green", {-180.f, -170.f}, {300.f, 110.f});
  Label(w, "Text", &sure->transform(), "确定", 50, {0.f, 6.f}, {280.f, 100.f}, glm::vec4(1.f));
  eng::Button* sureButton = ButtonOf(&sure->gameObject());
  eng::Image* cancel = Picture(w, "buy_cancel", cdt, "hud/button_yellow", {180.f, -170.f}, {300.f, 110.f});
  Label(w, "Text", &cancel->transform(), "取消", 50, {0.f, 6.f}, {280.f, 100.f}, glm::vec4(1.f));
  eng::Button* cancelButton = ButtonOf(&cancel->gameObject());
  confirm->SetActive(false);

  // ---- the result, over the character ----
  // Over the character's legs, clear of its face and what it wears on its head.
  GameObject* result = UI(w, "ResultWindow", mt, {0.5f, 0.5f}, {0.f, 40.f}, {900.f, 400.f});
  GameObject* burst = UI(w, "Celebration", &result->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {10.f, 10.f});
  const char* colours[4] = {"red", "yellow", "blue", "green"};
  for (int i = 0; i < 24; ++i) {
    eng::Image* piece = Picture(w, "Piece", &burst->transform(), "", {0.f, 0.f}, {72.f, 72.f});
    piece->sprite = SpriteRef{"shop/confetti", colours[i % 4]};
  }
  burst->AddComponent<CelebrationBurst>();
  burst->SetActive(false);
  eng::Image* resultBack = Picture(w, "MessageBack", &result->transform(), "shop/coin_pill", {0.f, 0.f}, {720.f, 230.f});
  eng::Text* message = Label(w, "Message", &result->transform(), "", 56, {0.f, 4.f}, {700.f, 200.f}, glm::vec4(1.f));
  auto* resultFun = result->AddComponent<TimeDestroy>();
  // A tap on the message puts it away.
  eng::Button* resultTap = ButtonOf(&resultBack->gameObject());
  resultTap->pressedTint = glm::vec4(1.f);
  eng::Ref<TimeDestroy> resultRef(resultFun);
  resultTap->AddListener([resultRef] {
    if (resultRef) resultRef->Close();
  });
  resultFun->successText = message;
  resultFun->particleObj = burst;
  result->SetActive(false);

  // ---- the shop's wiring ----
  shop->typeObjRabbit = models.obj[0];
  shop->typeObjCat = models.obj[1];
  shop->typeObjBear = models.obj[2];
  for (int k = 0; k < 3; ++k) shop->animalRender[size_t(k)] = models.rig[size_t(k)];
  shop->iamge_Rabbit = tabImages[0];
  shop->iamge_Cat = tabImages[1];
  shop->iamge_Bear = tabImages[2];
  shop->blueSprite = SpriteRef{"shop/button_blue", {}};
  shop->greenSprite = SpriteRef{"hud/button_green", {}};
  for (int c = 0; c < 5; ++c) {
    const Row& r = rows[size_t(c)];
    shop->buttonImageArr[size_t(c)] = r.button;
    shop->buttonTextArr[size_t(c)] = r.caption;
    shop->piceTextArr[size_t(c)] = r.price;
    shop->itemNameTextArr[size_t(c)] = r.name;
    shop->equipMarkArr[size_t(c)] = r.mark;
    shop->priceCoinArr[size_t(c)] = r.coin;
  }
  shop->buyWindParent = result;
  shop->resultwindowFun = resultFun;
  shop->openWindowParent = confirm;
  shop->openPriceText = confirmPrice;
  shop->openNameText = confirmName;
  shop->coinText = coins;
  for (int i = 0; i < ItemCatalogue::kSkinCount; ++i) {
    shop->materialsRabbit.push_back(ItemCatalogue::SkinPalette(0, i));
    shop->materialsCat.push_back(ItemCatalogue::SkinPalette(1, i));
    shop->materialsBear.push_back(ItemCatalogue::SkinPalette(2, i));
  }
  auto* faces = shop->gameObject().AddComponent<AnimatorController>();
  for (int k = 0; k < 3; ++k) {
    faces->animators.push_back(models.obj[size_t(k)]->GetComponent<eng::Animator>());
    faces->faceChangePlayerArr.push_back(models.face[size_t(k)]);
  }
  shop->faceController = faces;

  eng::Ref<SwapperAllMy> s(shop);
  auto sound = [](eng::Button* b, int clip) {
    if (b) b->AddListener([clip] { AudioButtonManage::Play(clip); });
  };
  for (int k = 0; k < 3; ++k) {
    tabButtons[size_t(k)]->AddListener([s, k] {
      if (s) s->ChangePlayerType(k);
    });
    sound(tabButtons[size_t(k)], Ui::kClickSoft);
  }
  auto bind = [&s](eng::Button* b, void (SwapperAllMy::*op)()) {
    if (b) b->AddListener([s, op] {
      if (s) (s.get()->*op)();
    });
  };
  bind(rows[0].next, &SwapperAllMy::HeadChange);
  bind(rows[1].next, &SwapperAllMy::BagChange);
  bind(rows[2].next, &SwapperAllMy::WeaponChange);
  bind(rows[4].next, &SwapperAllMy::SkinChnage);
  for (int c : {0, 1, 2, 4}) sound(rows[size_t(c)].next, Ui::kClickSoft);
  // A buy button opens the confirmation, or selects what is owned.
  for (int c = 0; c < 5; ++c)
    rows[size_t(c)].buy->AddListener([s, c] {
      if (!s) return;
      s->OpenWindowBuy(c);
      AudioButtonManage::Play(s->confirmationOpen() ? Ui::kOpen : Ui::kClick);
    });
  // The buy sound when the coins went, the close of the window when they did not.
  sureButton->AddListener([s] {
    if (!s) return;
    const int before = s->Coins();
    s->BuyObjSure();
    AudioButtonManage::Play(s->Coins() < before ? Ui::kBuy : Ui::kClose);
  });
  bind(cancelButton, &SwapperAllMy::CloseWindowBuy);
  sound(cancelButton, Ui::kClose);
  sound(backButton, Ui::kClick);
  sound(shotButton, Ui::kClick);

  // The bubble says the lines of the character shown at the time of the tap.
  eng::Ref<PeopleTouchTalk> talk(speaker);
  auto& onTalk = talker->GetComponent<eng::Button>()->onClick;
  onTalk.insert(onTalk.begin(), [s, talk] {
    if (!s || !talk) return;
    const std::vector<std::string>& lines = ShopLines(s->nowAniNum);
    if (talk->talkMain != lines) {
      talk->talkMain = lines;
      talk->talkNum = 0;
    }
  });

  shop->turnButtons = {tl, tr};

  auto* shooter = shop->gameObject().AddComponent<screenImage>();
  shooter->cameraMy = picture;
  shooter->noticeText = notice;
  shooter->noticeBox = &noticeBack->gameObject();
  eng::Ref<screenImage> sh(shooter);
  shotButton->AddListener([sh] {
    if (sh) sh->CaptureScreen();
  });

  backButton->AddListener([&w] {
    if (World::HasScene(kShopReturnScene)) eng::SceneFade::FadeAndLoad(w, kShopReturnScene, {0.f, 0.f, 0.f, 1.f}, 0.5f);
  });
}

}  // namespace

void RegisterShopScene() { World::RegisterScene("Shop", BuildShop); }

}  // namespace scenes
