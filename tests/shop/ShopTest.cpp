// The shop as the scene builds it: tabs, paging, buying and putting on,
// pressed through its own buttons; the result window; the picture button.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/audio/Audio.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Capture.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/AnimalRig.hpp"
#include "progress/WriteInfo.hpp"
#include "scenes/DialogueScene.hpp"
#include "scenes/Scenes.hpp"
#include "shop/SwapperAllMy.hpp"
#include "shop/TimeDestroy.hpp"
#include "shop/screenImage.hpp"
#include "tutorial/PeopleTouchTalk.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kHead = 0, kBag = 1, kWeapon = 2, kCharactor = 3, kSkin = 4;

// The save's two files as they are on disk.
nlohmann::json File(const char* name) {
  std::optional<std::string> line = eng::Storage::ReadFirstLine(name);
  if (!line) return nlohmann::json();
  return nlohmann::json::parse(*line, nullptr, false);
}

class Shop : public ::testing::Test {
 public:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("dd_shop_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    eng::Storage::SetDataDir(dir.string());
    eng::Debug::SetEcho(false);
    if (!eng::World::HasScene("Shop")) RegisterAllScenes();
    Build();
  }
  void TearDown() override {
    eng::Storage::SetDataDir("");
    fs::remove_all(dir);
  }
  // The shop (again), on the save as it is in memory; the writes it makes in
  // the order it makes them.
  void Build() {
    ASSERT_TRUE(world.LoadSceneNow("Shop"));
    eng::GameObject* o = world.Find("SwapperAllMy");
    ASSERT_NE(o, nullptr);
    shop = o->GetComponent<SwapperAllMy>();
    wi = WriteInfo::writeInfoInstance.get();
    ASSERT_NE(wi, nullptr);
    writes.clear();
    shop->saveCoins = [this] {
      writes.push_back("GameLevelFile.json");
      return wi->Save_Game_NewLevel();
    };
    shop->saveItems = [this] {
      writes.push_back("GameFile.json");
      return wi->Save_Game_Common();
    };
  }
  // A first run's save with some coins, in memory and on disk.
  void FirstRun(int coinNum) {
    wi->SetGameFirstCommonSave();
    wi->SetGameFirstLevelSave();
    wi->gameLevelStatus.coinNum = coinNum;
    wi->Save_Game_Common();
    wi->Save_Game_NewLevel();
  }
  GameStates& save() { return wi->game_Status; }
  int& coins() { return wi->gameLevelStatus.coinNum; }
  // The shop opens on the next frame, from the save as it is then.
  void Open() { world.StepFrames(2); }
  // A real press on a button of the shop, found by its name.
  void Press(const std::string& name) {
    eng::GameObject* o = world.Find(name);
    ASSERT_NE(o, nullptr) << name;
    world.system<eng::Input>().InjectPress(o->transformAs<eng::RectTransform>().ScreenRect().center(),
                                           world.clock.frameCount + 1);
    world.StepFrames(3);
  }
  // The buttons by category, as they are named.
  static std::string Buy(int c) {
    static const char* n[] = {"head_buy", "bag_buy", "weapon_buy", "charactor_buy", "skin_buy"};
    return n[c];
  }
  static std::string Next(int c) {
    static const char* n[] = {"head_next", "bag_next", "weapon_next", "", "skin_next"};
    return n[c];
  }
  void Page(int c, int times) {
    for (int i = 0; i < times; ++i) Press(Next(c));
  }
  std::string Message() const { return shop->resultwindowFun->message(); }
  std::string PriceLabel(int c) const { return shop->piceTextArr[size_t(c)]->GetText(); }
  eng::HeadlessAudio& heard() { return *world.system<eng::Audio>().headless(); }
  // The clips the UI player started, in order.
  std::vector<std::string> UiSounds() {
    std::vector<std::string> out;
    const int v = heard().FindVoice("AudioButtonManage");
    for (const auto& e : heard().log())
      if (v >= 0 && e.voice == v && !e.clip.empty()) out.push_back(e.clip);
    return out;
  }

  fs::path dir;
  eng::World world{1};
  SwapperAllMy* shop = nullptr;
  WriteInfo* wi = nullptr;
  std::vector<std::string> writes;
};

TEST_F(Shop, FirstVisitShowsTheBearWearingTheStartingItems) {
  Open();
  EXPECT_EQ(shop->nowAniNum, 2);
  EXPECT_TRUE(shop->typeObjBear->activeSelf());
  EXPECT_FALSE(shop->typeObjRabbit->activeSelf());
  EXPECT_FALSE(shop->typeObjCat->activeSelf());
  EXPECT_EQ(shop->iamge_Bear->color(), glm::vec4(1.f));
  EXPECT_EQ(shop->iamge_Rabbit->color(), glm::vec4(1.f, 1.f, 1.f, 0.5f));
  EXPECT_EQ(shop->iamge_Cat->color(), glm::vec4(1.f, 1.f, 1.f, 0.5f));
  for (int c : {kHead, kBag, kWeapon, kCharactor, kSkin}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(PriceLabel(c), "使用中");
    EXPECT_EQ(shop->buttonTextArr[size_t(c)]->GetText(), "使用中");
    EXPECT_EQ(shop->buttonImageArr[size_t(c)]->sprite, shop->greenSprite);
    EXPECT_TRUE(shop->equipMarkArr[size_t(c)]->activeSelf());
  }
  Press("tab_rabbit");
  EXPECT_EQ(shop->nowAniNum, 0);
  EXPECT_TRUE(shop->typeObjRabbit->activeSelf());
  EXPECT_EQ(PriceLabel(kCharactor), "x3000");
  EXPECT_EQ(shop->buttonTextArr[kCharactor]->GetText(), "购买\n角色");
  EXPECT_EQ(shop->buttonImageArr[kCharactor]->sprite, shop->blueSprite);
  EXPECT_EQ(shop->iamge_Rabbit->color(), glm::vec4(1.f));
  EXPECT_EQ(shop->iamge_Bear->color(), glm::vec4(1.f, 1.f, 1.f, 0.5f));
}

// What a buy button answers without a purchase, and that nothing changes.
TEST_F(Shop, BuyButtonsThatCannotBuy) {
  struct Case {
    const char* name;
    int coins;
    std::function<void(Shop&)> show;
    int category;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"450 coins for head wear 1 (500)", 450, [](Shop& t) { t.Page(kHead, 1); }, kHead, "金币不够！"},
      {"cat skin 3, the cat not owned", 9000,
       [](Shop& t) {
         t.Press("tab_cat");
         t.Page(kSkin, 3);
       },
       kSkin, "该角色未解锁!\n无法购买皮肤"},
      {"the bear's own skin 0", 0, [](Shop&) {}, kSkin, "更换成功！"},
      {"the rabbit for 2999 coins", 2999, [](Shop& t) { t.Press("tab_rabbit"); }, kCharactor, "金币不够！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    FirstRun(c.coins);
    Open();
    c.show(*this);
    const GameStates before = save();
    Press(Buy(c.category));
    EXPECT_EQ(Message(), c.message);
    EXPECT_FALSE(shop->openWindowParent->activeSelf()) << "no confirmation";
    EXPECT_EQ(coins(), c.coins);
    EXPECT_EQ(save().ToLine(), before.ToLine());
    EXPECT_EQ(File("GameLevelFile.json")["coinNum"], c.coins);
  }
}

TEST_F(Shop, BuyingHeadWear4For200) {
  FirstRun(450);
  Open();
  Page(kHead, 4);
  EXPECT_EQ(PriceLabel(kHead), "x200");
  EXPECT_EQ(shop->buttonTextArr[kHead]->GetText(), "购买\n头饰");
  Press(Buy(kHead));
  ASSERT_TRUE(shop->openWindowParent->activeSelf());
  EXPECT_EQ(shop->openPriceText->GetText(), "x200");
  Press("buy_sure");
  EXPECT_EQ(coins(), 250);
  EXPECT_TRUE(save().headBuyBoolArr[4]);
  EXPECT_EQ(save().headEquiptId, 4);
  EXPECT_EQ(shop->coinText->GetText(), "250");
  EXPECT_EQ(Message(), "恭喜\n购买成功！");
  EXPECT_TRUE(shop->resultwindowFun->particleObj->activeSelf()) << "the celebration";
  EXPECT_EQ(PriceLabel(kHead), "使用中");
  EXPECT_EQ(shop->animalRender[2]->head, 4) << "the bear wears it";
  // Both files, the coins first.
  EXPECT_EQ(writes, (std::vector<std::string>{"GameLevelFile.json", "GameFile.json"}));
  EXPECT_EQ(File("GameLevelFile.json")["coinNum"], 250);
  EXPECT_EQ(File("GameFile.json")["headBuyBoolArr"][4], true);
  EXPECT_EQ(File("GameFile.json")["headEquiptId"], 4);
}

// Purchases killed at random moments (SIGKILL, as a crash or a power cut):
// what the two files say afterwards never gives an item for nothing. The
// coins are written first, so the files show at most the price of the one
// purchase cut off between its two writes spent on nothing, and never an
// item whose price is still in the coins.
TEST_F(Shop, PurchasesKilledAtAnyMomentNeverGiveAnItemForNothing) {
  const int start = 20000;
  Open();
  // A child buys every head wear and every bag, one after the other.
  auto buyAll = [this] {
    const pid_t child = ::fork();
    if (child == 0) {
      for (int c : {kHead, kBag})
        for (int i = 1; i < 14; ++i) {
          c == kHead ? shop->HeadChange() : shop->BagChange();
          shop->OpenWindowBuy(c);
          shop->BuyObjSure();
        }
      ::_exit(0);
    }
    return child;
  };
  // How long all of it takes here, so that the kills fall across it.
  FirstRun(start);
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t whole = buyAll();
  ASSERT_GE(whole, 0);
  int status = 0;
  ::waitpid(whole, &status, 0);
  const int span = int(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count());
  EXPECT_EQ(File("GameLevelFile.json")["coinNum"], start - 4800 - 4600) << "all bought";

  std::mt19937 rng(7);
  int cutOff = 0;
  for (int run = 0; run < 60; ++run) {
    SCOPED_TRACE(run);
    FirstRun(start);
    const pid_t child = buyAll();
    ASSERT_GE(child, 0);
    ::usleep(useconds_t(std::uniform_int_distribution<int>(0, span)(rng)));
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    const nlohmann::json items = File("GameFile.json"), level = File("GameLevelFile.json");
    ASSERT_TRUE(items.is_object() && level.is_object()) << "both files whole";
    int owned = 0;
    for (int i = 1; i < 14; ++i) {
      if (items["headBuyBoolArr"][i] == true) owned += shop->priceHeadArr[size_t(i)];
      if (items["bagBuyBoolArr"][i] == true) owned += shop->priceBagArr[size_t(i)];
    }
    const int spent = start - level["coinNum"].get<int>();
    EXPECT_GE(spent, owned) << "an item kept with its coins";
    EXPECT_LE(spent - owned, 800) << "more than one purchase's coins lost";
    cutOff += spent > owned;
  }
  // Some kills must land between the two writes for this to mean anything.
  EXPECT_GT(cutOff, 0);
}

TEST_F(Shop, ACoinWriteThatFailsBuysNothing) {
  FirstRun(450);
  shop->saveCoins = [] { return false; };
  Open();
  Page(kHead, 4);
  Press(Buy(kHead));
  Press("buy_sure");
  EXPECT_EQ(coins(), 450);
  EXPECT_FALSE(save().headBuyBoolArr[4]);
  EXPECT_TRUE(writes.empty());
  EXPECT_EQ(Message(), SwapperAllMy::kNotSavedMessage) << "the player is told";
}

TEST_F(Shop, TheConfirmationTestsTheCoinsAgainAndBuysOnce) {
  FirstRun(1000);
  Open();
  Page(kHead, 4);
  Press(Buy(kHead));
  eng::Button* sure = world.Find("buy_sure")->GetComponent<eng::Button>();
  sure->Click();
  sure->Click();  // the same confirmation again
  EXPECT_EQ(coins(), 800);
  EXPECT_EQ(writes, (std::vector<std::string>{"GameLevelFile.json", "GameFile.json"}));

  // Coins spent elsewhere while the window is open.
  shop->HeadChange();
  Press(Buy(kHead));
  ASSERT_TRUE(shop->openWindowParent->activeSelf());
  coins() = 100;
  sure->Click();
  EXPECT_EQ(Message(), "金币不够！");
  EXPECT_EQ(coins(), 100);
  EXPECT_FALSE(save().headBuyBoolArr[5]);

  // The shown item changed under an open window: it is not bought.
  coins() = 1000;
  Press(Buy(kHead));
  ASSERT_TRUE(shop->openWindowParent->activeSelf());
  shop->HeadChange();
  sure->Click();
  EXPECT_EQ(coins(), 1000);
  EXPECT_FALSE(save().headBuyBoolArr[5]);
  EXPECT_FALSE(save().headBuyBoolArr[6]);
}

TEST_F(Shop, PagingWrapsAtTheEndOfEachCategory) {
  struct Case {
    int category;
    int count;
  };
  for (const Case& c : {Case{kHead, 14}, Case{kBag, 14}, Case{kWeapon, 10}, Case{kSkin, 15}}) {
    SCOPED_TRACE(c.category);
    Build();
    FirstRun(0);
    Open();
    for (int i = 1; i < c.count; ++i) world.Find(Next(c.category))->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(shop->ShownItem(c.category), c.count - 1);
    Press(Next(c.category));
    EXPECT_EQ(shop->ShownItem(c.category), 0);
    EXPECT_EQ(PriceLabel(c.category), "使用中");
  }
}

TEST_F(Shop, TheShownSkinPaintsTheShownCharacter) {
  Open();
  Page(kSkin, 3);
  EXPECT_EQ(shop->animalRender[2]->skin, "bear_skin_3");
  EXPECT_EQ(PriceLabel(kSkin), "x300");
  Press("tab_rabbit");
  EXPECT_EQ(shop->animalRender[0]->skin, "");
  EXPECT_EQ(PriceLabel(kSkin), "已拥有");
  Page(kSkin, 1);
  EXPECT_EQ(PriceLabel(kSkin), "x500") << "the rabbit's skin prices";
}

TEST_F(Shop, SelectingAnOwnedCharacterPutsOnTheSkinShownForIt) {
  save().charactorBuyBoolArr[1] = true;
  save().skinCatBuyBoolArr[6] = true;
  Open();
  Press("tab_cat");
  Page(kSkin, 6);
  Press(Buy(kCharactor));
  EXPECT_EQ(Message(), "更换成功！");
  EXPECT_EQ(save().typePlayer, 1);
  EXPECT_EQ(save().skinEquiptId, 6);
  EXPECT_EQ(File("GameFile.json")["typePlayer"], 1);
  EXPECT_EQ(File("GameFile.json")["skinEquiptId"], 6);

  // A skin shown but not owned is not put on for nothing: the cat wears its own fur.
  Page(kSkin, 1);
  Press(Buy(kCharactor));
  EXPECT_EQ(save().typePlayer, 1);
  EXPECT_EQ(save().skinEquiptId, 0);
}

TEST_F(Shop, SelectPlayerSureChoosesOnlyAnOwnedCharacter) {
  Open();
  shop->SelectPlayerSure(0);
  EXPECT_EQ(save().typePlayer, 2);
  EXPECT_TRUE(writes.empty());
  save().charactorBuyBoolArr[0] = true;
  shop->SelectPlayerSure(0);
  EXPECT_EQ(save().typePlayer, 0);
  EXPECT_EQ(writes, std::vector<std::string>{"GameFile.json"});
}

TEST_F(Shop, BuyingTheRabbitPutsItOn) {
  FirstRun(3200);
  Open();
  Press("tab_rabbit");
  Press(Buy(kCharactor));
  Press("buy_sure");
  EXPECT_EQ(coins(), 200);
  EXPECT_TRUE(save().charactorBuyBoolArr[0]);
  EXPECT_EQ(save().typePlayer, 0);
  EXPECT_EQ(PriceLabel(kCharactor), "使用中");
  // Its skins can now be bought: skin 3 for the 200 left.
  Page(kSkin, 3);
  Press(Buy(kSkin));
  ASSERT_TRUE(shop->openWindowParent->activeSelf());
  Press("buy_sure");
  EXPECT_TRUE(save().skinRabbitBoolArr[3]);
  EXPECT_EQ(save().skinEquiptId, 3);
  EXPECT_EQ(coins(), 0);
}

TEST_F(Shop, TheResultGrowsItsTextStaysTwoSecondsAndATapPutsItAway) {
  Open();
  shop->BuyResultType(1);
  TimeDestroy& r = *shop->resultwindowFun;
  EXPECT_EQ(r.message(), "金币不够！");
  EXPECT_FALSE(r.particleObj->activeSelf()) << "no celebration for a refusal";
  world.StepSeconds(0.35);
  EXPECT_NEAR(r.successText->transform().localScale().x, 1.5f, 1e-3);
  world.StepSeconds(1.55);
  EXPECT_EQ(r.message(), "金币不够！") << "still there, time to read it";
  world.StepSeconds(0.15);
  EXPECT_FALSE(r.gameObject().activeSelf());
  EXPECT_EQ(r.message(), "");

  // Tapped away at once.
  shop->BuyResultType(3);
  world.StepFrames(2);
  Press("MessageBack");
  EXPECT_EQ(r.message(), "");
  EXPECT_FALSE(r.gameObject().activeSelf());
}

// What the price and the button of a row say, and where the tick stands, as
// items are bought, paged to and put on.
TEST_F(Shop, AnOwnedItemReadsInUseWhenWornAndSelectWhenNot) {
  FirstRun(450);
  Open();
  struct Case {
    const char* name;
    std::function<void(Shop&)> act;
    const char* price;
    const char* caption;
    bool ticked;
  };
  const std::vector<Case> cases = {
      {"head wear 4, not owned", [](Shop& t) { t.Page(kHead, 4); }, "x200", "购买\n头饰", false},
      {"bought, so worn", [](Shop& t) { t.Press(Buy(kHead)); t.Press("buy_sure"); }, "使用中", "使用中", true},
      {"paged round to head wear 0, owned", [](Shop& t) { t.Page(kHead, 10); }, "已拥有", "选择", false},
      {"put on again", [](Shop& t) { t.Press(Buy(kHead)); }, "使用中", "使用中", true},
      {"paged to 4, owned, not worn", [](Shop& t) { t.Page(kHead, 4); }, "已拥有", "选择", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act(*this);
    EXPECT_EQ(PriceLabel(kHead), c.price);
    EXPECT_EQ(shop->buttonTextArr[kHead]->GetText(), c.caption);
    EXPECT_EQ(shop->equipMarkArr[kHead]->activeSelf(), c.ticked);
    EXPECT_EQ(shop->equipMarkArr[kBag]->activeSelf(), true) << "the other rows keep their own tick";
  }
  // The tick stands on the item's name, clear of the category's tag.
  const eng::UIRect tick = world.Find("head_row")->FindChild("Worn")->transformAs<eng::RectTransform>().ScreenRect();
  const eng::UIRect tag = world.Find("head_row")->FindChild("Tag")->transformAs<eng::RectTransform>().ScreenRect();
  const eng::UIRect name = world.Find("head_row")->FindChild("Name")->transformAs<eng::RectTransform>().ScreenRect();
  EXPECT_GE(tick.min.x, tag.max().x) << "not on the tag";
  EXPECT_LE(tick.max().x, name.min.x + 1.f) << "just before the name";
}

// Whatever the character wears on its head, on a phone of any height, the
// hat is drawn clear of the character tabs.
TEST_F(Shop, NoHatReachesTheCharacterTabs) {
  for (glm::ivec2 shape : {glm::ivec2(540, 960), glm::ivec2(1080, 2340)}) {
    SCOPED_TRACE(std::to_string(shape.x) + "x" + std::to_string(shape.y));
    eng::Screen::SetSize(shape.x, shape.y);
    Build();
    Open();
    std::vector<eng::UIRect> tabs;  // window pixels, top-left origin
    for (const char* name : {"tab_rabbit", "tab_cat", "tab_bear"}) {
      eng::UIRect r = world.Find(name)->transformAs<eng::RectTransform>().ScreenRect();
      r.min.y = float(shape.y) - r.max().y;
      tabs.push_back(r);
    }
    int hats = 0;  // hat pictures drawn: the check looked at something
    for (const char* tab : {"tab_rabbit", "tab_cat", "tab_bear"}) {
      Press(tab);
      for (int head = 0; head < 14; ++head) {
        SCOPED_TRACE(std::string(tab) + " head " + std::to_string(head));
        world.StepFrames(2);
        eng::DrawList list;
        eng::DrawList::Build(world, eng::Screen::windowSize(), list);
        for (const auto& it : list.items) {
          if (it.sprite.art.rfind("items/head/", 0) != 0) continue;
          ++hats;
          for (const eng::UIRect& t : tabs)
            EXPECT_FALSE(it.bounds.x < t.max().x && it.bounds.z > t.min.x && it.bounds.y < t.max().y &&
                         it.bounds.w > t.min.y)
                << it.sprite.art << " over a tab";
        }
        shop->HeadChange();
      }
    }
    EXPECT_GT(hats, 0);
  }
  eng::Screen::SetSize(1080, 1920);
}

// The picture button, with a stand-in for the drawing back end.
TEST_F(Shop, ThePictureOfTheCharacterGoesToTheDataFolder) {
  std::string written;
  eng::Capture::renderCamera = [](eng::Camera& c, int w, int h, std::string*) {
    c.targetTexture = std::make_shared<eng::RenderTexture>(w, h);
    c.targetTexture->pixels.assign(size_t(w) * size_t(h) * 4, 0);
    return true;
  };
  eng::Capture::writePng = [&written](const std::string& path, const eng::RenderTexture& t, std::string*) {
    written = path;
    EXPECT_EQ(t.pixels[3], 255) << "opaque";
    return true;
  };
  Open();
  Press("photo");
  const fs::path expected = dir / "Resources" / "ScreenShot.png";
  EXPECT_EQ(fs::path(written), expected);
  EXPECT_TRUE(fs::is_directory(dir / "Resources"));
  screenImage* s = world.Find("SwapperAllMy")->GetComponent<screenImage>();
  EXPECT_NE(s->lastNotice().find(expected.string()), std::string::npos) << s->lastNotice();

  // Without a back end it says why.
  eng::Capture::renderCamera = nullptr;
  eng::Capture::writePng = nullptr;
  Press("photo");
  EXPECT_EQ(s->lastNotice().rfind("照片没有保存", 0), 0u) << s->lastNotice();
}

}  // namespace

TEST_F(Shop, ItsTunePlaysAndAPurchaseIsHeard) {
  FirstRun(450);
  Open();
  EXPECT_EQ(heard().music(), "music_shop");
  Page(kHead, 4);
  heard().ClearLog();
  Press(Buy(kHead));
  Press("buy_cancel");
  EXPECT_EQ(UiSounds(), (std::vector<std::string>{"ui_open", "ui_close"})) << "no purchase, no buy sound";
  heard().ClearLog();
  Press(Buy(kHead));
  Press("buy_sure");
  ASSERT_EQ(coins(), 250);
  EXPECT_EQ(UiSounds(), (std::vector<std::string>{"ui_open", "buy"}));
}

// The shown character says its own lines when tapped, and after a change of
// character the new one's, from its first.
TEST_F(Shop, TheShownCharacterSpeaksWhenTapped) {
  FirstRun(0);
  Open();
  eng::GameObject* talker = world.Find("ShopTalk");
  ASSERT_NE(talker, nullptr);
  auto* speaker = talker->GetComponent<PeopleTouchTalk>();
  ASSERT_TRUE(speaker && speaker->parentObj && speaker->showText);
  eng::GameObject* bubble = speaker->parentObj.get();
  EXPECT_FALSE(bubble->activeSelf());
  auto said = [&] { return speaker->showText->GetText(); };
  Press("ShopTalk");
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_EQ(said(), scenes::ShopLines(2)[0]) << "the bear";
  EXPECT_EQ(UiSounds().back(), "talk");
  world.StepSeconds(2.0);
  EXPECT_FALSE(bubble->activeSelf()) << "the bubble goes";
  Press("tab_cat");
  Press("ShopTalk");
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_EQ(said(), scenes::ShopLines(1)[0]) << "the cat";
}
