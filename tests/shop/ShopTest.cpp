// The shop as the scene builds it: tabs, paging, buying and putting on,
// pressed through its own buttons; the result window; the picture button.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Capture.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/AnimalRig.hpp"
#include "scenes/Scenes.hpp"
#include "shop/SwapperAllMy.hpp"
#include "shop/TimeDestroy.hpp"
#include "shop/screenImage.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kHead = 0, kBag = 1, kWeapon = 2, kCharactor = 3, kSkin = 4;

// The two files a purchase writes, as the hooks see the record when each is
// written: the coins, and the owned flags with what is worn.
struct Files {
  int coins = -1;
  ShopRecord items;
  std::vector<std::string> order;
  bool itemsWritten = false;
};

class Shop : public ::testing::Test {
 public:
  void SetUp() override { Build(); }
  // A new shop over the record as it is.
  void Build() {
    files = Files{};
    if (!eng::World::HasScene("Shop")) RegisterAllScenes();
    eng::Debug::SetEcho(false);
    ASSERT_TRUE(world.LoadSceneNow("Shop"));
    eng::GameObject* o = world.Find("SwapperAllMy");
    ASSERT_NE(o, nullptr);
    shop = o->GetComponent<SwapperAllMy>();
    shop->record = &record;
    files.items = record;
    shop->saveCoins = [this] {
      files.coins = record.coinNum;
      files.order.push_back("coins");
      return true;
    };
    shop->saveItems = [this] {
      files.items = record;
      files.itemsWritten = true;
      files.order.push_back("items");
      return true;
    };
  }
  // The shop opens on the next frame, from the record as it is then.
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

  eng::World world{1};
  SwapperAllMy* shop = nullptr;
  ShopRecord record;
  Files files;
};

TEST_F(Shop, FirstVisitShowsTheBearAndTheStartingItemsOwned) {
  Open();
  EXPECT_EQ(shop->nowAniNum, 2);
  EXPECT_TRUE(shop->typeObjBear->activeSelf());
  EXPECT_FALSE(shop->typeObjRabbit->activeSelf());
  EXPECT_FALSE(shop->typeObjCat->activeSelf());
  EXPECT_EQ(shop->iamge_Bear->color(), glm::vec4(1.f));
  EXPECT_EQ(shop->iamge_Rabbit->color(), glm::vec4(1.f, 1.f, 1.f, 0.5f));
  EXPECT_EQ(shop->iamge_Cat->color(), glm::vec4(1.f, 1.f, 1.f, 0.5f));
  for (int c : {kHead, kBag, kWeapon, kSkin}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(PriceLabel(c), "已拥有");
    EXPECT_EQ(shop->buttonTextArr[size_t(c)]->GetText(), "选择");
    EXPECT_EQ(shop->buttonImageArr[size_t(c)]->sprite, shop->greenSprite);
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
    record = ShopRecord{};
    record.coinNum = c.coins;
    Build();
    Open();
    c.show(*this);
    const ShopRecord before = record;
    Press(Buy(c.category));
    EXPECT_EQ(Message(), c.message);
    EXPECT_FALSE(shop->openWindowParent->activeSelf()) << "no confirmation";
    EXPECT_EQ(record.coinNum, before.coinNum);
    EXPECT_EQ(record.headBuyBoolArr, before.headBuyBoolArr);
    EXPECT_EQ(record.skinCatBuyBoolArr, before.skinCatBuyBoolArr);
    EXPECT_EQ(record.charactorBuyBoolArr, before.charactorBuyBoolArr);
  }
}

TEST_F(Shop, BuyingHeadWear4For200) {
  record.coinNum = 450;
  Open();
  Page(kHead, 4);
  EXPECT_EQ(PriceLabel(kHead), "x200");
  EXPECT_EQ(shop->buttonTextArr[kHead]->GetText(), "购买\n头饰");
  Press(Buy(kHead));
  ASSERT_TRUE(shop->openWindowParent->activeSelf());
  EXPECT_EQ(shop->openPriceText->GetText(), "x200");
  Press("buy_sure");
  EXPECT_EQ(record.coinNum, 250);
  EXPECT_TRUE(record.headBuyBoolArr[4]);
  EXPECT_EQ(record.headEquiptId, 4);
  EXPECT_EQ(shop->coinText->GetText(), "250");
  EXPECT_EQ(Message(), "恭喜\n购买成功！");
  EXPECT_TRUE(shop->resultwindowFun->particleObj->activeSelf()) << "the celebration";
  EXPECT_EQ(PriceLabel(kHead), "已拥有");
  EXPECT_EQ(shop->animalRender[2]->head, 4) << "the bear wears it";
  // Both files, the coins first.
  EXPECT_EQ(files.order, (std::vector<std::string>{"coins", "items"}));
  EXPECT_EQ(files.coins, 250);
  EXPECT_TRUE(files.items.headBuyBoolArr[4]);
  EXPECT_EQ(files.items.headEquiptId, 4);
}

// A purchase stopped after its first write (a kill, a power cut) has cost its
// coins but given nothing: never the item and the coins both.
TEST_F(Shop, APurchaseCutOffBetweenItsTwoWritesKeepsNoItemForFree) {
  record.coinNum = 450;
  shop->saveItems = [this] {
    files.order.push_back("items (never finished)");
    return false;
  };
  Open();
  Page(kHead, 4);
  Press(Buy(kHead));
  Press("buy_sure");
  ASSERT_EQ(files.order.front(), "coins");
  EXPECT_EQ(files.coins, 250) << "the coins on disk are already lowered";
  EXPECT_FALSE(files.items.headBuyBoolArr[4]) << "the item on disk is not owned";
}

TEST_F(Shop, ACoinWriteThatFailsBuysNothing) {
  record.coinNum = 450;
  shop->saveCoins = [] { return false; };
  Open();
  Page(kHead, 4);
  Press(Buy(kHead));
  Press("buy_sure");
  EXPECT_EQ(record.coinNum, 450);
  EXPECT_FALSE(record.headBuyBoolArr[4]);
  EXPECT_FALSE(files.itemsWritten);
}

TEST_F(Shop, TheConfirmationTestsTheCoinsAgainAndBuysOnce) {
  record.coinNum = 1000;
  Open();
  Page(kHead, 4);
  Press(Buy(kHead));
  eng::Button* sure = world.Find("buy_sure")->GetComponent<eng::Button>();
  sure->Click();
  sure->Click();  // the same confirmation again
  EXPECT_EQ(record.coinNum, 800);
  EXPECT_EQ(files.order, (std::vector<std::string>{"coins", "items"}));

  // Coins spent elsewhere while the window is open.
  shop->HeadChange();
  Press(Buy(kHead));
  ASSERT_TRUE(shop->openWindowParent->activeSelf());
  record.coinNum = 100;
  sure->Click();
  EXPECT_EQ(Message(), "金币不够！");
  EXPECT_EQ(record.coinNum, 100);
  EXPECT_FALSE(record.headBuyBoolArr[5]);

  // The shown item changed under an open window: it is not bought.
  record.coinNum = 1000;
  Press(Buy(kHead));
  ASSERT_TRUE(shop->openWindowParent->activeSelf());
  shop->HeadChange();
  sure->Click();
  EXPECT_EQ(record.coinNum, 1000);
  EXPECT_FALSE(record.headBuyBoolArr[5]);
  EXPECT_FALSE(record.headBuyBoolArr[6]);
}

TEST_F(Shop, PagingWrapsAtTheEndOfEachCategory) {
  struct Case {
    int category;
    int count;
  };
  for (const Case& c : {Case{kHead, 14}, Case{kBag, 14}, Case{kWeapon, 10}, Case{kSkin, 15}}) {
    SCOPED_TRACE(c.category);
    record = ShopRecord{};
    Build();
    Open();
    for (int i = 1; i < c.count; ++i) world.Find(Next(c.category))->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(shop->ShownItem(c.category), c.count - 1);
    Press(Next(c.category));
    EXPECT_EQ(shop->ShownItem(c.category), 0);
    EXPECT_EQ(PriceLabel(c.category), "已拥有");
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
  record.charactorBuyBoolArr[1] = true;
  record.skinCatBuyBoolArr[6] = true;
  Open();
  Press("tab_cat");
  Page(kSkin, 6);
  Press(Buy(kCharactor));
  EXPECT_EQ(Message(), "更换成功！");
  EXPECT_EQ(record.typePlayer, 1);
  EXPECT_EQ(record.skinEquiptId, 6);
  EXPECT_TRUE(files.itemsWritten);

  // A skin shown but not owned is not put on for nothing: the cat wears its own fur.
  Page(kSkin, 1);
  Press(Buy(kCharactor));
  EXPECT_EQ(record.typePlayer, 1);
  EXPECT_EQ(record.skinEquiptId, 0);
}

TEST_F(Shop, SelectPlayerSureChoosesOnlyAnOwnedCharacter) {
  Open();
  shop->SelectPlayerSure(0);
  EXPECT_EQ(record.typePlayer, 2);
  EXPECT_FALSE(files.itemsWritten);
  record.charactorBuyBoolArr[0] = true;
  shop->SelectPlayerSure(0);
  EXPECT_EQ(record.typePlayer, 0);
  EXPECT_TRUE(files.itemsWritten);
}

TEST_F(Shop, BuyingTheRabbitPutsItOn) {
  record.coinNum = 3200;
  Open();
  Press("tab_rabbit");
  Press(Buy(kCharactor));
  Press("buy_sure");
  EXPECT_EQ(record.coinNum, 200);
  EXPECT_TRUE(record.charactorBuyBoolArr[0]);
  EXPECT_EQ(record.typePlayer, 0);
  EXPECT_EQ(PriceLabel(kCharactor), "已拥有");
  // Its skins can now be bought: skin 3 for the 200 left.
  Page(kSkin, 3);
  Press(Buy(kSkin));
  ASSERT_TRUE(shop->openWindowParent->activeSelf());
  Press("buy_sure");
  EXPECT_TRUE(record.skinRabbitBoolArr[3]);
  EXPECT_EQ(record.skinEquiptId, 3);
  EXPECT_EQ(record.coinNum, 0);
}

TEST_F(Shop, TheResultGrowsItsTextAndClosesAfterASecond) {
  Open();
  shop->BuyResultType(1);
  TimeDestroy& r = *shop->resultwindowFun;
  EXPECT_EQ(r.message(), "金币不够！");
  EXPECT_FALSE(r.particleObj->activeSelf()) << "no celebration for a refusal";
  world.StepSeconds(0.35);
  EXPECT_NEAR(r.successText->transform().localScale().x, 1.5f, 1e-3);
  world.StepSeconds(0.6);
  EXPECT_TRUE(r.gameObject().activeSelf());
  world.StepSeconds(0.1);
  EXPECT_FALSE(r.gameObject().activeSelf());
  EXPECT_EQ(r.message(), "");
}

// The picture button, with a stand-in for the drawing back end.
TEST_F(Shop, ThePictureOfTheCharacterGoesToTheDataFolder) {
  const fs::path dir = fs::temp_directory_path() / ("dd_shop_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  eng::Storage::SetDataDir(dir.string());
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
  eng::Storage::SetDataDir("");
  fs::remove_all(dir);
}

}  // namespace
