/*
 * Runs the shop as a preview laid over the save. The paging methods change only the shown indices
 * and the rig, and the save changes when an owned item is put on or a purchase is confirmed. A
 * press on a buy button goes through OpenWindowBuy, which either puts the item on, refuses, or
 * stores a pending purchase that BuyObjSure later checks and carries out. Price, name, owned and
 * worn state are worked out again from the shown indices and the save at each refresh, so the
 * indices must be set before the buttons are redrawn.
 */
#include "shop/SwapperAllMy.hpp"

#include "platform/render/Animator.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/tween/Tweens.hpp"
#include "player/AnimalRig.hpp"
#include "player/AnimatorController.hpp"
#include "player/ButtonDownNew.hpp"
#include "player/CharactorControl.hpp"
#include "player/ItemCatalogue.hpp"
#include "progress/WriteInfo.hpp"
#include "shop/TimeDestroy.hpp"

namespace {
// These values index priceDoubleArr and the per-row widget arrays, and the range checks take kSkin
// as the highest, so a new category has to keep the numbering and the arrays in step.
constexpr int kHead = ItemCatalogue::Head, kBag = ItemCatalogue::Bag, kWeapon = ItemCatalogue::Weapon,
              kCharactor = ItemCatalogue::Charactor, kSkin = ItemCatalogue::Skin;

// An index outside the flags counts as not owned, which lets callers pass -1 or an unchecked saved
// number.
template <class Flags>
bool Flag(const Flags& a, int i) {
  return i >= 0 && i < int(a.size()) && a[size_t(i)];
}
}  // namespace

// The first item of each kind is owned, and character 2, the one nowAniNum starts on and whose
// price is 0.
GameStates SwapperAllMy::FirstRun() {
  GameStates g;
  g.headBuyBoolArr[0] = g.bagBuyBoolArr[0] = g.weaponBuyBoolArr[0] = true;
  g.charactorBuyBoolArr[2] = true;
  g.skinRabbitBoolArr[0] = g.skinCatBuyBoolArr[0] = g.skinBearBuyBoolArr[0] = true;
  return g;
}

// Looked up on each call, so the shop moves to the real save as soon as one exists. Changes made
// to own_ before that are not carried over.
GameStates& SwapperAllMy::Save() {
  WriteInfo* wi = WriteInfo::writeInfoInstance.get();
  return wi ? wi->game_Status : own_;
}

const GameStates& SwapperAllMy::Save() const {
  const WriteInfo* wi = WriteInfo::writeInfoInstance.get();
  return wi ? wi->game_Status : own_;
}

int SwapperAllMy::Coins() const {
  const WriteInfo* wi = WriteInfo::writeInfoInstance.get();
  return wi ? wi->gameLevelStatus.coinNum : ownCoins_;
}

void SwapperAllMy::SetCoins(int coins) {
  if (WriteInfo* wi = WriteInfo::writeInfoInstance.get())
    wi->gameLevelStatus.coinNum = coins;
  else
    ownCoins_ = coins;
}

// With neither a hook nor a save this returns false, and BuyObjSure then takes the purchase back.
bool SwapperAllMy::WriteCoins() {
  if (saveCoins) return saveCoins();
  WriteInfo* wi = WriteInfo::writeInfoInstance.get();
  return wi && wi->Save_Game_NewLevel();
}

bool SwapperAllMy::WriteItems() {
  if (saveItems) return saveItems();
  WriteInfo* wi = WriteInfo::writeInfoInstance.get();
  return wi && wi->Save_Game_Common();
}

void SwapperAllMy::Awake() { world().system<eng::Tweens>().SetCapacity(400, 20); }

// The price table must be filled before OrigenSetShopEquip, whose button refreshes read from it.
void SwapperAllMy::Start() {
  priceDoubleArr = {priceHeadArr, priceBagArr, priceWeakArr, priceCharactor, priceBearSkinArr};
  OrigenSetShopEquip();
}

AnimalRig* SwapperAllMy::Rig(int kind) const {
  return kind >= 0 && kind < 3 ? animalRender[size_t(kind)].get() : nullptr;
}

eng::GameObject* SwapperAllMy::Model(int kind) const {
  switch (kind) {
    case 0: return typeObjRabbit.get();
    case 1: return typeObjCat.get();
    case 2: return typeObjBear.get();
    default: return nullptr;
  }
}

// Brings the preview back to what the save says is worn. ChangePlayerType comes before the skin
// because it sets nowAniNum, which picks the slot the saved skin goes into; the rig and the skin
// row are then refreshed for that skin.
void SwapperAllMy::OrigenSetShopEquip() {
  const GameStates& s = Save();
  typeHeadNum = s.headEquiptId;
  typeBagNum = s.bagEquiptId;
  typeWeaponNum = s.weaponEquiptId;
  ChangePlayerType(s.typePlayer);
  skinTypeNumArr[size_t(nowAniNum)] = s.skinEquiptId;
  SetSkinObjRender(nowAniNum);
  for (int t : {kHead, kBag, kWeapon, kSkin}) SetBuyButtonShow(t);
  CoinTextShow(Coins());
}

// Shows another character without choosing it in the save. A number outside 0 to 2 leaves the
// preview as it is and only refreshes the rows.
void SwapperAllMy::ChangePlayerType(int c) {
  if (c >= 0 && c < 3) {
    nowAniNum = c;
    for (int k = 0; k < 3; ++k)
      if (eng::GameObject* m = Model(k)) m->SetActive(k == c);
    const std::array<eng::Image*, 3> tabs{iamge_Rabbit.get(), iamge_Cat.get(), iamge_Bear.get()};
    for (int k = 0; k < 3; ++k)
      if (tabs[size_t(k)]) tabs[size_t(k)]->SetColor(k == c ? glm::vec4(1.f) : colorTemp);
    // The skin row has a price list per character, so it is swapped here, before the refreshes
    // below read it.
    priceDoubleArr[kSkin] = c == 0 ? priceRabbitSkinArr : c == 1 ? priceCatSkinArr : priceBearSkinArr;
    if (faceController) faceController->aniIndexShow = c;
    for (auto& b : turnButtons)
      if (b) b->transParent = Model(c) ? &Model(c)->transform() : nullptr;
    SetSkinObjRender(c);
  }
  ChangeCharactorButton();
  ChangeAllShopObj();
}

void SwapperAllMy::ChangeCharactorButton() {
  SetBuyButtonShow(kSkin);
  SetBuyButtonShow(kCharactor);
}

// Head, bag and weapon indices are shared by the three characters, so a newly shown one takes over
// what the last one was trying on.
void SwapperAllMy::ChangeAllShopObj() {
  if (AnimalRig* r = Rig(nowAniNum)) {
    r->head = typeHeadNum;
    r->bag = typeBagNum;
    r->weapon = typeWeaponNum;
  }
  for (int t : {kHead, kBag, kWeapon}) SetBuyButtonShow(t);
}

namespace {
// Steps forward and wraps: with a count of 3 the order is 0, 1, 2, 0. An index already past the
// end also goes to 0.
int Next(int i, int count) { return i + 1 >= count ? 0 : i + 1; }

// The preview turns to show what changes: a bag from the side, the rest
// from the front.
void Face(AnimalRig* r, float y) {
  if (r) r->transform().SetLocalEulerAngles({0.f, y, 0.f});
}
}  // namespace

// Only the preview changes here; the save keeps the old head item until EquiptCommon runs.
void SwapperAllMy::HeadChange() {
  typeHeadNum = Next(typeHeadNum, ItemCatalogue::kHeadCount);
  if (AnimalRig* r = Rig(nowAniNum)) r->head = typeHeadNum;
  Face(Rig(nowAniNum), CharactorControl::kFaceCamera);
  SetBuyButtonShow(kHead);
}

void SwapperAllMy::BagChange() {
  typeBagNum = Next(typeBagNum, ItemCatalogue::kBagCount);
  if (AnimalRig* r = Rig(nowAniNum)) r->bag = typeBagNum;
  Face(Rig(nowAniNum), CharactorControl::kFaceRight);
  SetBuyButtonShow(kBag);
}

void SwapperAllMy::WeaponChange() {
  typeWeaponNum = Next(typeWeaponNum, ItemCatalogue::kWeaponCount);
  if (AnimalRig* r = Rig(nowAniNum)) {
    r->weapon = typeWeaponNum;
    Face(r, CharactorControl::kFaceCamera);
    // It swings the new one once.
    if (auto* a = r->GetComponent<eng::Animator>()) a->SetBool("boolAtkDown", true);
  }
  SetBuyButtonShow(kWeapon);
}

// Each character has its own slot, so paging the cat's skins leaves the rabbit's where they were.
void SwapperAllMy::SkinChnage() {
  int& shown = skinTypeNumArr[size_t(nowAniNum)];
  shown = Next(shown, ItemCatalogue::kSkinCount);
  SetSkinObjRender(nowAniNum);
  Face(Rig(nowAniNum), CharactorControl::kFaceCamera);
  SetBuyButtonShow(kSkin);
}

void SwapperAllMy::SetSkinObjRender(int c) {
  AnimalRig* r = Rig(c);
  if (!r) return;
  const auto& skins = c == 0 ? materialsRabbit : c == 1 ? materialsCat : materialsBear;
  // Checked against the list because OrigenSetShopEquip copies this number from the save as it is.
  const int i = skinTypeNumArr[size_t(c)];
  r->skin = i >= 0 && i < int(skins.size()) ? skins[size_t(i)] : "";
}

// The -1 for an unknown category reads as not owned in Owned and as price 0 in ShopMoneyShow.
int SwapperAllMy::ShownItem(int category) const {
  switch (category) {
    case kHead: return typeHeadNum;
    case kBag: return typeBagNum;
    case kWeapon: return typeWeaponNum;
    case kCharactor: return nowAniNum;
    case kSkin: return skinTypeNumArr[size_t(nowAniNum)];
    default: return -1;
  }
}

// The kind matters only for skins, where a value other than 0 or 1 selects the bear's flags.
bool SwapperAllMy::Owned(int category, int index, int kind) const {
  const GameStates& s = Save();
  switch (category) {
    case kHead: return Flag(s.headBuyBoolArr, index);
    case kBag: return Flag(s.bagBuyBoolArr, index);
    case kWeapon: return Flag(s.weaponBuyBoolArr, index);
    case kCharactor: return Flag(s.charactorBuyBoolArr, index);
    case kSkin:
      return kind == 0 ? Flag(s.skinRabbitBoolArr, index)
             : kind == 1 ? Flag(s.skinCatBuyBoolArr, index)
                         : Flag(s.skinBearBuyBoolArr, index);
    default: return false;
  }
}

void SwapperAllMy::SetOwned(int category, int index, int kind) {
  GameStates& s = Save();
  auto set = [index](auto& a) {
    if (index >= 0 && index < int(a.size())) a[size_t(index)] = true;
  };
  switch (category) {
    case kHead: set(s.headBuyBoolArr); break;
    case kBag: set(s.bagBuyBoolArr); break;
    case kWeapon: set(s.weaponBuyBoolArr); break;
    case kCharactor: set(s.charactorBuyBoolArr); break;
    case kSkin:
      if (kind == 0) set(s.skinRabbitBoolArr);
      else if (kind == 1) set(s.skinCatBuyBoolArr);
      else set(s.skinBearBuyBoolArr);
      break;
    default: break;
  }
}

bool SwapperAllMy::GetLockedInfo(int typeInfo) { return Owned(typeInfo, ShownItem(typeInfo), nowAniNum); }

// Price of the shown item: with the cat shown, the character row gives priceCharactor[1], 5000.
// The result is also 0 when the category or index has no entry, so 0 does not prove that an item
// is free.
int SwapperAllMy::ShopMoneyShow(int shopType) {
  if (shopType < 0 || shopType >= int(priceDoubleArr.size())) return 0;
  const auto& prices = priceDoubleArr[size_t(shopType)];
  const int i = ShownItem(shopType);
  return i >= 0 && i < int(prices.size()) ? prices[size_t(i)] : 0;
}

void SwapperAllMy::SetBuyButtonShow(int showtype) {
  if (showtype < 0 || showtype > kSkin) return;
  SetPiceButtonState(showtype, ShownItem(showtype), GetLockedInfo(showtype));
}

// Sets the parts that depend on this row alone, then leaves captions, prices and worn marks to
// ShowWorn, which redoes the five rows.
void SwapperAllMy::SetPiceButtonState(int t, int index, bool isOpen) {
  const size_t c = size_t(t);
  if (eng::Image* b = buttonImageArr[c].get()) b->sprite = isOpen ? greenSprite : blueSprite;
  if (eng::GameObject* coin = priceCoinArr[c].get()) coin->SetActive(!isOpen);
  if (eng::Text* n = itemNameTextArr[c].get()) n->SetText(ItemCatalogue::Name(t, index, nowAniNum));
  ShowWorn();
}

// The save holds one skin number, and it belongs to the chosen character. If the save has
// character 2 with skin 4, skin 4 shown on the cat is not worn. Head, bag and weapon are compared
// without regard to the character.
bool SwapperAllMy::Worn(int category) const {
  const GameStates& s = Save();
  const bool chosen = s.typePlayer == nowAniNum;
  switch (category) {
    case kHead: return typeHeadNum == s.headEquiptId;
    case kBag: return typeBagNum == s.bagEquiptId;
    case kWeapon: return typeWeaponNum == s.weaponEquiptId;
    case kCharactor: return chosen;
    case kSkin: return chosen && skinTypeNumArr[size_t(nowAniNum)] == s.skinEquiptId;
    default: return false;
  }
}

void SwapperAllMy::ShowWorn() {
  // Every row at once: putting on a character or a skin changes the other.
  for (int t = 0; t < 5; ++t) {
    const size_t c = size_t(t);
    // Worn does not look at ownership, so it is combined here: a saved index whose flag is not set
    // gets no mark and still shows its price.
    const bool owned = Owned(t, ShownItem(t), nowAniNum), worn = owned && Worn(t);
    if (eng::GameObject* m = equipMarkArr[c].get()) m->SetActive(worn);
    if (eng::Text* cap = buttonTextArr[c].get()) cap->SetText(worn ? kWornStr : owned ? buyTrueStr : lockedStr + nameStrArr[c]);
    if (eng::Text* p = piceTextArr[c].get())
      p->SetText(worn ? kWornStr : owned ? "已拥有" : "x" + std::to_string(ShopMoneyShow(t)));
  }
}

// The character test comes first: a skin is refused with result 2 even when that skin is owned,
// since Equip would not put it on a character that is not owned.
bool SwapperAllMy::JudgeIsEquipNow(int typeNow) {
  if (typeNow == kSkin && !Owned(kCharactor, nowAniNum, nowAniNum)) {
    BuyResultType(2);
    return true;
  }
  if (GetLockedInfo(typeNow)) {
    BuyResultType(3);
    EquiptCommon(typeNow);
    return true;
  }
  return false;
}

// Takes no coins. Having exactly the price is enough: 500 coins open the confirmation for an item
// of 500, 499 give result 1.
void SwapperAllMy::OpenWindowBuy(int shopType) {
  if (shopType < 0 || shopType > kSkin) return;
  nowBuyNumber = shopType;
  if (JudgeIsEquipNow(shopType)) return;
  const int price = ShopMoneyShow(shopType);
  if (Coins() < price) {
    BuyResultType(1);
    return;
  }
  nowCostNumTemp = price;
  // The item is remembered by category, index and character, so that BuyObjSure can tell whether
  // the player has paged on since.
  pendingType_ = shopType;
  pendingIndex_ = ShownItem(shopType);
  pendingKind_ = nowAniNum;
  if (openPriceText) openPriceText->SetText("x" + std::to_string(price));
  if (openNameText) openNameText->SetText(ItemCatalogue::Name(shopType, pendingIndex_, nowAniNum));
  if (openWindowParent) openWindowParent->SetActive(true);
}

bool SwapperAllMy::confirmationOpen() const { return pendingType_ >= 0; }

void SwapperAllMy::CloseWindowBuy() {
  // Clearing pendingType_ is what makes a later BuyObjSure do nothing until a new confirmation is
  // opened.
  pendingType_ = pendingIndex_ = pendingKind_ = -1;
  if (openWindowParent) openWindowParent->SetActive(false);
}

void SwapperAllMy::BuyObjSure() {
  // Copied, and compared on the next line, before CloseWindowBuy resets the pending values.
  const int t = pendingType_;
  const bool same = t >= 0 && pendingIndex_ == ShownItem(t) && pendingKind_ == nowAniNum;
  CloseWindowBuy();
  // Once per confirmation, for the item it named, still not owned.
  if (!same || GetLockedInfo(t)) return;
  // Read afresh, as the balance may have changed while the confirmation was open.
  const int coins = Coins();
  if (coins < nowCostNumTemp) {
    BuyResultType(1);
    return;
  }
  // The coins go first: a purchase is never kept without its price.
  SetCoins(coins - nowCostNumTemp);
  if (!WriteCoins()) {
    // Puts the balance in memory back to match the failed write: 1200 coins less 500 became 700,
    // and are 1200 again.
    SetCoins(coins);
    eng::Debug::LogWarning("shop: the coins could not be saved; nothing was bought");
    TellNotSaved();
    return;
  }
  CoinTextShow(Coins());
  BuyResultType(0);
  // Ownership must be set before EquiptCommon: Equip ignores a character that is not owned and
  // replaces a skin that is not owned with skin 0. The write inside EquiptCommon then covers both
  // the new flag and the worn item.
  SaveItemResult(t);
  EquiptCommon(t);
  StartCoroutine("Cheer", Cheer());
}

void SwapperAllMy::SaveItemResult(int type_NUM) { SetOwned(type_NUM, ShownItem(type_NUM), nowAniNum); }

void SwapperAllMy::Equip(int types) {
  GameStates& s = Save();
  switch (types) {
    case kHead: s.headEquiptId = typeHeadNum; break;
    case kBag: s.bagEquiptId = typeBagNum; break;
    case kWeapon: s.weaponEquiptId = typeWeaponNum; break;
    // Character and skin are saved as a pair, whichever row was pressed. If skin 3 is shown but
    // not owned, the character is chosen with skin 0.
    case kCharactor:
    case kSkin: {
      if (!Owned(kCharactor, nowAniNum, nowAniNum)) return;
      s.typePlayer = nowAniNum;
      const int skin = skinTypeNumArr[size_t(nowAniNum)];
      s.skinEquiptId = Owned(kSkin, skin, nowAniNum) ? skin : 0;
      break;
    }
    default: return;
  }
}

void SwapperAllMy::EquiptCommon(int types) {
  Equip(types);
  WriteItems();
  SetBuyButtonShow(types);
  // Equip may have changed both halves of the pair, so the other row is refreshed too.
  if (types == kCharactor) SetBuyButtonShow(kSkin);
  if (types == kSkin) SetBuyButtonShow(kCharactor);
}

void SwapperAllMy::EquipHeadObj() { EquiptCommon(kHead); }
void SwapperAllMy::EquipBagObj() { EquiptCommon(kBag); }
void SwapperAllMy::EquipWeapObj() { EquiptCommon(kWeapon); }
void SwapperAllMy::EquipCharactor() { EquiptCommon(kCharactor); }

// Chooses a character in the save without changing which one is shown. A number outside the
// character flags counts as not owned and stops here, before it is used to index skinTypeNumArr.
void SwapperAllMy::SelectPlayerSure(int typeNum) {
  if (!Owned(kCharactor, typeNum, typeNum)) {
    eng::Debug::Log("shop: character " + std::to_string(typeNum) + " is not owned and cannot be chosen");
    return;
  }
  GameStates& s = Save();
  s.typePlayer = typeNum;
  // The worn skin is the one shown for the character, when it is owned.
  const int skin = skinTypeNumArr[size_t(typeNum)];
  s.skinEquiptId = Owned(kSkin, skin, typeNum) ? skin : 0;
  WriteItems();
  ChangeCharactorButton();
}

// The codes passed here are 0 for bought, 1 for too few coins, 2 for a skin whose character is not
// owned, and 3 for an owned item put on.
void SwapperAllMy::BuyResultType(int buySuccessType) {
  if (buyWindParent) buyWindParent->SetActive(true);
  if (resultwindowFun) resultwindowFun->ResultMy(buySuccessType);
}

void SwapperAllMy::TellNotSaved() {
  // In the result window, as its other messages, without the celebration.
  if (buyWindParent) buyWindParent->SetActive(true);
  TimeDestroy* r = resultwindowFun.get();
  if (!r) return;
  if (r->particleObj) r->particleObj->SetActive(false);
  if (r->successText) r->successText->SetText(kNotSavedMessage);
  r->StartCoroutine("EffectText", r->EffectText());
}

void SwapperAllMy::CoinTextShow(int NumCoin) {
  if (coinText) coinText->SetText(std::to_string(NumCoin));
}

eng::Routine SwapperAllMy::Cheer() {
  // The shown character cheers for what it got, facing the player.
  AnimalRig* r = Rig(nowAniNum);
  eng::Ref<eng::Animator> a = r ? r->GetComponent<eng::Animator>() : nullptr;
  if (!a) co_return;
  Face(r, CharactorControl::kFaceCamera);
  a->SetInteger("StateNum", CharactorControl::kVictory);
  co_await eng::WaitSeconds(1.4f);
  // Tested again because the animator may be gone after 1.4 seconds. The one that started cheering
  // is returned to idle, even if another character is shown by then.
  if (a) a->SetInteger("StateNum", CharactorControl::kIdle);
}
