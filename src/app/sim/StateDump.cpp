/*
 * Gathers a running world into one JSON object whose keys keep the order in which they are set.
 * State asks one helper for each part of the game, and a part whose object is absent is left out
 * or filled with a plain default. Readings go through Round3 and enums through the name functions,
 * so the text stays short and comparable, while Fingerprint hashes the unrounded values. Two reads
 * use up what they report: the debug messages and the sound log's mark. A second State call right
 * after the first therefore gives shorter "log" and "sounds" lists.
 */
#include "app/sim/StateDump.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

#include "battle/UIDragon.hpp"
#include "board/CreatCubeLevel.hpp"
#include "board/CubeBase.hpp"
#include "core/MainParameter.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "boss/BossCatalogue.hpp"
#include "boss/DragonMove.hpp"
#include "boss/MonsterBase.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/input/Screen.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/CharactorControl.hpp"
#include "player/PlayerMove.hpp"
#include "tutorial/TalkManage.hpp"
#include "tutorial/TeacherImageManage.hpp"
#include "progress/CoinGetManage.hpp"
#include "progress/UIScriptLevel.hpp"
#include "progress/Ads_Manager.hpp"
#include "progress/WheelPlayManage.hpp"
#include "progress/WriteInfo.hpp"
#include "shop/SwapperAllMy.hpp"
#include "shop/TimeDestroy.hpp"

using nlohmann::ordered_json;

// Rounds by way of thousandths, halves away from zero: 1.23456 becomes 1235 and then 1.235. A
// small negative such as -0.0004 rounds to minus zero, which equals 0 and so is swapped for a
// plain 0.0. NaN passes through and the JSON library prints it as null.
double StateDump::Round3(double v) {
  double r = std::round(v * 1000.0) / 1000.0;
  return r == 0 ? 0.0 : r;  // no "-0"
}

// The strings repeat the enumerators' spelling exactly. A value with no case leaves the switch and
// gives "?", as in the two functions below; with no default label, a compiler can warn when a new
// enumerator has no case.
const char* StateDump::StateName(CubeState s) {
  switch (s) {
    case CubeState::static_My: return "static_My";
    case CubeState::judge_My: return "judge_My";
    case CubeState::down_My: return "down_My";
    case CubeState::destroy_My: return "destroy_My";
    case CubeState::downJudge: return "downJudge";
    case CubeState::Rockdown: return "Rockdown";
  }
  return "?";
}

const char* StateDump::KindName(COLOR_TYPE k) {
  switch (k) {
    case COLOR_TYPE::NONE: return "NONE";
    case COLOR_TYPE::Red: return "Red";
    case COLOR_TYPE::Yellow: return "Yellow";
    case COLOR_TYPE::Blue: return "Blue";
    case COLOR_TYPE::Green: return "Green";
    case COLOR_TYPE::Air: return "Air";
    case COLOR_TYPE::Stone: return "Stone";
    case COLOR_TYPE::clearCube: return "clearCube";
  }
  return "?";
}

const char* StateDump::DirName(RayRode::DirNextEnmu d) {
  switch (d) {
    case RayRode::dirNone: return "dirNone";
    case RayRode::dirLeft: return "dirLeft";
    case RayRode::dirRight: return "dirRight";
    case RayRode::dirUp: return "dirUp";
    case RayRode::dirDown: return "dirDown";
    case RayRode::dirLeftDown: return "dirLeftDown";
    case RayRode::dirRightDown: return "dirRightDown";
  }
  return "?";
}

namespace {

ordered_json PlayerState(PlayerMove& pm) {
  ordered_json p;
  glm::vec3 pos = pm.transform().position();
  p["x"] = StateDump::Round3(pos.x);
  p["y"] = StateDump::Round3(pos.y);
  p["state"] = StateDump::StateName(pm.stateMy);
  p["swoon"] = pm.isSwoon;
  // Facing stays 0 when the character control or its shown transform is absent, so the key is
  // present either way.
  float facing = 0.f;
  if (CharactorControl* cc = pm.charaControlMy.get())
    if (eng::Transform* show = cc->transShow.get()) facing = show->localEulerAngles().y;
  p["facing"] = StateDump::Round3(facing);
  ordered_json route = ordered_json::array();
  // The route starts at the current step, so finished steps are left out: step 2 of 5 lists
  // entries 2, 3 and 4. A negative step is raised to 0 before the cast, since -1 as size_t would
  // be huge and give an empty route.
  for (size_t i = size_t(std::max(pm.nowCount_Move, 0)); i < pm.targetList.size(); ++i) {
    const auto& s = pm.targetList[i];
    route.push_back({StateDump::Round3(s.targetPos.x), StateDump::Round3(s.targetPos.y), StateDump::DirName(s.dirNext)});
  }
  p["route"] = route;
  return p;
}

// Without a generator the result is an empty array, not a missing key. Null and inactive entries
// are dropped before the sort, so the comparison can dereference both of its arguments.
ordered_json Cubes(eng::World& w) {
  std::vector<CubeBase*> cubes;
  if (auto* gen = w.FindObjectOfType<CreatCubeLevel>(true))
    for (auto& r : gen->cubeParentList)
      if (r && r->gameObject().activeInHierarchy()) cubes.push_back(r.get());
  // Stable: two cubes in one place keep the generator's order on every standard library.
  std::stable_sort(cubes.begin(), cubes.end(), [](CubeBase* a, CubeBase* b) {
    // Higher cubes come first, then left to right: (2,5), (0,5), (1,6) come out as (1,6), (0,5),
    // (2,5). The comparison uses exact positions, so two heights that print alike can still be
    // ordered by a difference too small to show.
    glm::vec3 pa = a->transform().position(), pb = b->transform().position();
    if (pa.y != pb.y) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  ordered_json out = ordered_json::array();
  for (CubeBase* c : cubes) {
    glm::vec3 p = c->transform().position();
    ordered_json j;
    j["x"] = StateDump::Round3(p.x);
    j["y"] = StateDump::Round3(p.y);
    j["kind"] = StateDump::KindName(c->colorMy);
    j["state"] = StateDump::StateName(c->stateMy);
    j["locked"] = c->lockedObj;
    j["hits"] = c->stoneHitNum;
    j["skill"] = c->typeAir_OrSkill;
    out.push_back(std::move(j));
  }
  return out;
}

// The fight, as the battle controller and the boss's clock hold it.
void Fight(ordered_json& s, UIDragon& ui) {
  // The boss object has the same keys in every fight. What comes from the hub, the catalogue or
  // the boss's mover falls back to 0, false or an empty name when that object is absent.
  ordered_json boss;
  MainParameter* hub = MainParameter::parameterInstance.get();
  DragonMove* dm = ui.dragon_MoveMy.get();
  const int index = hub ? hub->monsterTypeland : 0;
  const BossCatalogue::Entry* entry = BossCatalogue::Find(index);
  boss["index"] = index;
  boss["name"] = entry ? std::string(entry->name) : std::string();
  boss["hp"] = ui.bloodBossNow;
  boss["max"] = ui.bloodBossMax;
  boss["swoon"] = dm ? dm->dragonSwoon : false;
  boss["charged"] = dm ? dm->accumulatorSuccess : false;
  boss["acc"] = ui.timeAccumulator;
  boss["shown"] = dm && dm->monsterMy && dm->monsterMy->activeInHierarchy();
  boss["common"] = StateDump::Round3(dm ? dm->timeAddStoneSkill : 0.f);
  boss["special"] = StateDump::Round3(dm ? dm->timeSpecialSkill : 0.f);
  s["boss"] = boss;
  // The boss's fireballs and falling stones in flight, as [x, y].
  auto points = [](const std::vector<eng::Ref<eng::GameObject>>& pool) {
    ordered_json out = ordered_json::array();
    for (const auto& o : pool)
      if (o && o->activeInHierarchy()) {
        const glm::vec3 p = o->transform().position();
        // Two numbers in braces become a JSON array; the library would make a key and value pair
        // only if the first were a string.
        out.push_back({StateDump::Round3(p.x), StateDump::Round3(p.y)});
      }
    return out;
  };
  // The ball list is reached through three pointers, the mover, its base and the list itself, and
  // each is tested before use. A gap at any step gives an empty array.
  const MonsterBase* base = dm ? dm->baseMy.get() : nullptr;
  s["balls"] = base && base->ballRotateListAll ? points(*base->ballRotateListAll) : ordered_json::array();
  s["stones"] = dm ? points(dm->stoneSkillPool) : ordered_json::array();
  s["combo"] = {{"open", ui.comboOpen}, {"count", ui.comboNum}, {"cubes", ui.combomDesNum}};
  s["skill"] = {{"kind", ui.nowSkillNum},
                {"counts", ui.colorNumArr},
                {"targets", ui.colorCubeMaxArr},
                {"cooling", ui.coolingSkill}};
  s["shield"] = StateDump::Round3(ui.ShieldSecondsLeft());
  // Unlike the other fight values, this key is missing altogether when there is no spike object.
  if (ui.stabParentObj) s["spikes"] = StateDump::Round3(ui.stabParentObj->transform().position().y);
}

// Whether a button's middle lies on the screen (a map scrolls buttons off it).
bool OnScreen(const eng::Transform& t) {
  // A transform that is not a RectTransform has no screen rectangle to test and counts as on the
  // screen.
  const auto* r = dynamic_cast<const eng::RectTransform*>(&t);
  return !r || eng::Screen::InPlayArea(r->ScreenRect().center());
}

// The map as the save holds it: the open levels, each coin box, the stars of
// each boss level (0 to 3) and the current level.
// The lucky wheel: the last drawn angle and its sector (0 and -1 before the
// first spin), whether the video spin has opened every sector, and which
// result panel shows.
ordered_json WheelState(const WheelPlayManage& wheel) {
  // The paid panel is tested first, so it is the one named if both are active.
  const char* panel = "none";
  if (wheel.commonAddCoin && wheel.commonAddCoin->activeSelf())
    panel = "paid";
  else if (wheel.lockAddCoin && wheel.lockAddCoin->activeSelf())
    panel = "locked";
  return {{"angle", wheel.drawnAngle()}, {"sector", wheel.sector()}, {"unlocked", wheel.videoCoinOpen},
          {"panel", panel}};
}

ordered_json MapState(const WriteInfo& save) {
  const GameLevelState& st = save.gameLevelStatus;
  ordered_json open = ordered_json::array(), boxes = ordered_json::array(), stars = ordered_json::array();
  // Levels are listed by index from 0: flags true, true, false give [0, 1].
  for (int n = 0; n < GameLevelState::kLevels; ++n)
    if (st.levelOpenArr[size_t(n)]) open.push_back(n);
  for (int b = 0; b < GameLevelState::kCoinBoxes; ++b) {
    const CoinGetManage::BoxState box = CoinGetManage::StateOf(b);
    boxes.push_back(box == CoinGetManage::BoxState::Locked ? "locked"
                    : box == CoinGetManage::BoxState::Open ? "open"
                                                           : "taken");
  }
  // The save keeps each rating one below its star count, so -1 is written as 0 stars and 2 as 3.
  for (int32_t rating : st.bossLevelStarArr) stars.push_back(rating + 1);
  return {{"open", open}, {"boxes", boxes}, {"stars", stars}, {"current", st.nowLevelNum}};
}

// The shop: the character shown, the category of the last buy or select
// button (-1 before one), the item shown in each category (head wear, bag,
// weapon, character, skin), the owned flags and the worn items as the save
// keeps them, and the result window's message while it is open.
ordered_json ShopState(const SwapperAllMy& shop) {
  const GameStates& g = shop.Save();
  // Each element is read as a bool, so the flags come out as true or false whatever type the
  // save's array holds.
  auto flags = [](const auto& a) {
    ordered_json out = ordered_json::array();
    for (bool b : a) out.push_back(b);
    return out;
  };
  ordered_json items = ordered_json::array();
  for (int c = 0; c < 5; ++c) items.push_back(shop.ShownItem(c));
  ordered_json owned = {{"headBuyBoolArr", flags(g.headBuyBoolArr)},
                        {"bagBuyBoolArr", flags(g.bagBuyBoolArr)},
                        {"weaponBuyBoolArr", flags(g.weaponBuyBoolArr)},
                        {"charactorBuyBoolArr", flags(g.charactorBuyBoolArr)},
                        {"skinRabbitBoolArr", flags(g.skinRabbitBoolArr)},
                        {"skinCatBuyBoolArr", flags(g.skinCatBuyBoolArr)},
                        {"skinBearBuyBoolArr", flags(g.skinBearBuyBoolArr)}};
  ordered_json equipped = {{"headEquiptId", g.headEquiptId}, {"bagEquiptId", g.bagEquiptId},
                           {"weaponEquiptId", g.weaponEquiptId}, {"typePlayer", g.typePlayer},
                           {"skinEquiptId", g.skinEquiptId}};
  const std::string message = shop.resultwindowFun ? shop.resultwindowFun->message() : "";
  return {{"shown", shop.nowAniNum}, {"category", shop.nowBuyNumber}, {"items", items}, {"owned", owned},
          {"equipped", equipped}, {"message", message}};
}

// Walks the tree depth first, a parent before its children, which gives the drawing order within
// one canvas. An inactive object ends the walk for its whole subtree, but an object that merely
// fails the button test does not: its children are still visited.
void CollectButtons(const eng::Transform& t, std::vector<eng::Button*>& out, bool top = true) {
  const eng::GameObject& o = t.gameObject();
  if (!o.activeInHierarchy()) return;
  // Only the canvas the walk starts from has top set. An enabled canvas found deeper is skipped
  // with everything under it, because VisibleButtons starts a walk there too and its buttons would
  // be listed twice. A disabled one does not stop the walk.
  if (!top)
    if (auto* c = o.GetComponent<eng::Canvas>(); c && c->enabled()) return;  // listed with its own canvas
  if (auto* b = o.GetComponent<eng::Button>(); b && b->isActiveAndEnabled() && b->interactable &&
                                               eng::CanvasGroup::InteractableAt(t) && eng::CanvasGroup::BlocksAt(t) &&
                                               OnScreen(t))
    out.push_back(b);
  for (const eng::Transform* c : t.children()) CollectButtons(*c, out, false);
}

// The picture tutorial while one is shown (the set and the pages shown so
// far) and the map's dialogue while it runs (the lines shown so far).
void Teaching(ordered_json& s, eng::World& w) {
  if (auto* t = w.FindObjectOfType<TeacherImageManage>(); t && t->teacherBase)
    s["tutorial"] = {{"set", t->openSet}, {"page", t->nowImage}};
  if (auto* d = w.FindObjectOfType<TalkManage>(); d && d->Running()) s["dialogue"] = {{"line", d->talkNowNum}};
}

// The music playing and the sounds started since the last dump.
ordered_json Heard(eng::World& w) {
  ordered_json a;
  // Without a headless audio the music is null and the sound list empty, and no mark is moved.
  eng::HeadlessAudio* heard = w.system<eng::Audio>().headless();
  const std::string music = heard ? heard->music() : std::string();
  a["music"] = music.empty() ? ordered_json(nullptr) : ordered_json(music);
  ordered_json sounds = ordered_json::array();
  if (heard) {
    const auto& log = heard->log();
    // The mark is the log's length at the last dump: with mark 7 and 10 entries, entries 7 to 9
    // are read. Capping it at the log's size keeps the start in range if the log has become
    // shorter. Entries with a negative voice or no clip name are passed over.
    for (size_t i = std::min(heard->logMark, log.size()); i < log.size(); ++i)
      if (log[i].voice >= 0 && !log[i].clip.empty()) sounds.push_back(log[i].clip);
    // The mark also moves past the entries passed over, so they are not looked at again.
    heard->logMark = log.size();
  }
  a["sounds"] = sounds;
  return a;
}

}  // namespace

std::vector<eng::Button*> StateDump::VisibleButtons(eng::World& w) {
  std::vector<eng::Button*> out;
  // Canvases are taken in their sorted order and each adds its buttons after those before it, so
  // the last button in the list lies on top.
  for (eng::Canvas* c : eng::Canvas::Sorted(w)) CollectButtons(c->transform(), out);
  return out;
}

ordered_json StateDump::State(eng::World& w) {
  ordered_json s;
  s["frame"] = w.clock.frameCount;
  s["time"] = Round3(w.clock.time);
  s["scene"] = w.sceneName();
  if (auto* hub = MainParameter::parameterInstance.get()) s["run"] = hub->gameStateOpen;
  if (auto* pm = PlayerMove::playMoveInstance.get()) s["player"] = PlayerState(*pm);
  s["cubes"] = Cubes(w);
  if (auto* ui = UIDragon::uiDragonInstance.get()) Fight(s, *ui);
  ordered_json buttons = ordered_json::array();
  // Names need not be unique; two visible buttons of one name give two equal entries.
  for (eng::Button* b : VisibleButtons(w)) buttons.push_back(b->gameObject().name);
  s["buttons"] = buttons;
  if (auto* save = WriteInfo::writeInfoInstance.get()) {
    s["coins"] = save->gameLevelStatus.coinNum;
    // Coins are written whenever a save exists, but the map only while the level screen's instance
    // does.
    if (UIScriptLevel::uiLevelInstance) s["map"] = MapState(*save);
  }
  if (auto* shop = w.FindObjectOfType<SwapperAllMy>()) s["shop"] = ShopState(*shop);
  Teaching(s, w);
  s["audio"] = Heard(w);
  if (auto* ads = Ads_Manager::adsManageInstance.get()) s["ads"] = {{"kind", ads->typeAdsReward}, {"showing", ads->AdOnScreen()}};
  if (auto* wheel = WheelPlayManage::wheelManageInstance.get()) s["wheel"] = WheelState(*wheel);
  ordered_json log = ordered_json::array();
  for (auto& m : eng::Debug::Take()) log.push_back(m);
  s["log"] = log;
  s["fingerprint"] = Fingerprint(w);
  return s;
}

namespace {
// FNV-1a, 64 bits.
struct Hash {
  uint64_t h = 14695981039346656037ull;
  void Bytes(const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      h ^= static_cast<const unsigned char*>(p)[i];
      h *= 1099511628211ull;
    }
  }
  template <class T>
  void Value(T v) {
    // The raw bytes are hashed in the machine's own byte order, so fingerprints compare only
    // between machines that share it. A struct with padding would bring in bytes of no fixed
    // value; the callers pass plain numbers.
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    Bytes(b, sizeof(T));
  }
  void Floats(const float* f, int n) {
    for (int i = 0; i < n; ++i) Value(f[i] == 0.f ? 0.f : f[i]);  // -0 and 0 are one number
  }
};

// Visits objects in tree order, so moving a child among its siblings changes the hash even when
// nothing else differs.
void HashTree(Hash& h, const eng::Transform& t) {
  const eng::GameObject& o = t.gameObject();
  h.Bytes(o.name.data(), o.name.size());
  h.Value(uint8_t(o.activeSelf()));
  h.Floats(&t.localPosition().x, 3);
  const glm::quat& q = t.localRotation();
  // The parts are copied into a fixed order because the layout of a glm quaternion in memory
  // depends on how glm is configured.
  const float r[4] = {q.w, q.x, q.y, q.z};
  h.Floats(r, 4);
  h.Floats(&t.localScale().x, 3);
  // The child count keeps shapes apart: B under A and B beside A would otherwise feed the same
  // bytes. The fixed 32 bits keep the hash independent of the width of size_t.
  h.Value(uint32_t(t.children().size()));
  for (const eng::Transform* c : t.children()) HashTree(h, *c);
}
}  // namespace

// The order of the values is part of the result: adding, dropping or moving one changes every
// fingerprint, and those recorded earlier no longer match.
std::string StateDump::Fingerprint(eng::World& w) {
  Hash h;
  h.Value(w.clock.frameCount);
  h.Value(w.clock.time);
  eng::Random next = w.random;  // a copy: reading it leaves the game's own alone
  // The copy's next draw stands for the generator's state.
  h.Value(next.NextU32());
  for (const eng::GameObject* root : w.roots()) HashTree(h, root->transform());
  // Sixteen hex digits, padded with zeros, and the terminator.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h.h));
  return buf;
}
