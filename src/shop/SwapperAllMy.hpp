#pragma once
// The shop: three characters shown on their tabs, five categories (head
// wear, bag, weapon, character, skin) paged one item at a time on the shown
// character, bought with coins and put on. What is owned and worn lives in
// the save; the shop tells the shown model what to wear.
//
// Sound where the first design was not:
// - a purchase writes the coins first and then the item, so a kill between
//   the two writes can cost the coins of that purchase but never gives the
//   item for nothing (the first design wrote only the item file);
// - a purchase whose coins cannot be saved is undone, and the player told;
// - the confirmation tests the coins again and buys once: a second press, or
//   a press after the shown item changed, does nothing;
// - a character is put on only when it is owned, and with the skin shown for
//   it only when that skin is owned (else its own fur), so no skin comes free.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/SpriteRef.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameStates.hpp"

class AnimalRig;
class AnimatorController;
class ButtonDownNew;
class TimeDestroy;

class SwapperAllMy : public eng::Component {
 public:
  // The character shown: 0 rabbit, 1 cat, 2 bear.
  int nowAniNum = 2;
  int typeHeadNum = 0, typeBagNum = 0, typeWeaponNum = 0;
  eng::Ref<eng::GameObject> typeObjRabbit, typeObjCat, typeObjBear;
  eng::Ref<eng::Image> iamge_Rabbit, iamge_Cat, iamge_Bear;
  // The look of the tabs not selected.
  glm::vec4 colorTemp{1.f, 1.f, 1.f, 0.5f};

  std::vector<int> priceHeadArr{0, 500, 600, 200, 200, 600, 300, 300, 200, 200, 500, 300, 300, 600, 800};
  std::vector<int> priceBagArr{0, 200, 300, 200, 300, 600, 600, 300, 500, 200, 200, 200, 500, 500, 800};
  std::vector<int> priceWeakArr{0, 100, 500, 300, 500, 600, 600, 500, 300, 300, 600, 200, 300, 300, 800};
  std::vector<int> priceCharactor{3000, 5000, 0};
  std::vector<int> priceRabbitSkinArr = priceHeadArr, priceCatSkinArr = priceBagArr, priceBearSkinArr = priceWeakArr;
  // Price table per category: head, bag, weapon, character, the shown character's skins.
  std::array<std::vector<int>, 5> priceDoubleArr;
  // The skin shown per character.
  std::array<int, 3> skinTypeNumArr{0, 0, 0};

  eng::SpriteRef blueSprite, greenSprite;  // buy-button looks: not owned, owned
  std::string buyTrueStr = "选择";
  std::string lockedStr = "购买\n";
  // Shown when a purchase's coins cannot be saved, and so nothing is bought.
  static constexpr const char* kNotSavedMessage = "无法保存进度，\n购买没有完成";
  // What an owned item that the character wears reads, on its price and its button.
  static constexpr const char* kWornStr = "使用中";
  std::array<std::string, 5> nameStrArr{"头饰", "物品", "武器", "角色", "皮肤"};
  // Per category: the buy button, its caption, the price label; the name of
  // the shown item and the mark that it is the one worn.
  std::array<eng::Ref<eng::Image>, 5> buttonImageArr;
  std::array<eng::Ref<eng::Text>, 5> buttonTextArr, piceTextArr, itemNameTextArr;
  std::array<eng::Ref<eng::GameObject>, 5> equipMarkArr, priceCoinArr;

  eng::Ref<eng::GameObject> buyWindParent;  // the result window
  int nowCostNumTemp = 0;                   // the price of the purchase asked for
  eng::Ref<TimeDestroy> resultwindowFun;
  int nowBuyNumber = -1;                      // the category of the last buy or select
  eng::Ref<eng::GameObject> openWindowParent;  // the confirmation
  eng::Ref<eng::Text> openPriceText, openNameText;
  eng::Ref<eng::Text> coinText;
  // The 15 skins per character (palettes; "" is the animal's own fur).
  std::vector<std::string> materialsRabbit, materialsCat, materialsBear;
  // The characters' rigs, by kind.
  std::array<eng::Ref<AnimalRig>, 3> animalRender;
  // The preview's face cycle follows the shown character.
  eng::Ref<AnimatorController> faceController;
  // The buttons that turn the shown character (left, right).
  std::array<eng::Ref<ButtonDownNew>, 2> turnButtons;

  // The writes of the coins' file and of the items' file (true when
  // written): the save's own unless set (a test stands in for them).
  std::function<bool()> saveCoins, saveItems;

  // Room for the celebration's tweens (four to a piece) over the rest.
  void Awake() override;
  void Start() override;

  // ---- bound to the buttons ----
  void ChangePlayerType(int changeType);
  void HeadChange();
  void BagChange();
  void WeaponChange();
  void SkinChnage();
  void OpenWindowBuy(int shopType);
  void BuyObjSure();
  void CloseWindowBuy();
  void SelectPlayerSure(int typeNum);

  // ---- the rest ----
  void OrigenSetShopEquip();
  void ChangeAllShopObj();
  void ChangeCharactorButton();
  void SetSkinObjRender(int animalIndex);
  void SetBuyButtonShow(int showtype);
  void SetPiceButtonState(int type_Obj, int typeItemIndex, bool isOpen);
  // Shows the result (and puts an owned item on) when the buy button need not
  // ask; true then.
  bool JudgeIsEquipNow(int typeNow);
  // The shown item of the category is owned.
  bool GetLockedInfo(int typeInfo);
  int ShopMoneyShow(int shopType);
  void SaveItemResult(int type_NUM);
  void EquiptCommon(int types);
  void EquipHeadObj();
  void EquipBagObj();
  void EquipWeapObj();
  void EquipCharactor();
  void BuyResultType(int buySuccessType);
  void CoinTextShow(int NumCoin);

  // The shown item of the category is the one worn (for the character: it is
  // the one chosen), owned or not.
  bool Worn(int category) const;
  // The shown item of a category (for the character, the shown character).
  int ShownItem(int category) const;
  // The owned flags of a category (skins: of a character).
  bool Owned(int category, int index, int kind) const;
  // What is owned and worn: the save's (WriteInfo); without a save, the
  // shop's own first-run record, kept nowhere.
  GameStates& Save();
  const GameStates& Save() const;
  int Coins() const;
  void SetCoins(int coins);
  bool confirmationOpen() const;

 private:
  AnimalRig* Rig(int kind) const;
  eng::GameObject* Model(int kind) const;
  void SetOwned(int category, int index, int kind);
  void ShowWorn();
  // Puts the shown item on without writing.
  void Equip(int types);
  eng::Routine Cheer();

  bool WriteCoins();
  bool WriteItems();
  // Tells the player that a purchase was undone as its coins could not be saved.
  void TellNotSaved();

  GameStates own_ = FirstRun();
  int ownCoins_ = 0;
  static GameStates FirstRun();
  // What the open confirmation buys: the category, the item and the character.
  int pendingType_ = -1, pendingIndex_ = -1, pendingKind_ = -1;
};
