/*
 * Builds a boss as a tree of sprites and poses it afresh each frame. Awake makes one object per
 * model part, hung under its parent part, and settles how each one idles and which parts are
 * twins. LateUpdate takes only the state name and its time from the animator; AddIdle and AddState
 * turn them into a list of Deltas running parallel to parts_, one Delta for the whole boss, and a
 * Look. Apply then writes these over the rest pose. The Deltas start from rest each frame, so
 * overlapping moves add up, scales multiply, and nothing drifts.
 */
#include "boss/BossRig.hpp"

#include <algorithm>
#include <cmath>

#include "boss/SetSkinMonster.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/math/Maths.hpp"

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kTau = 2.f * kPi;

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
// The clamp lets callers pass a ratio outside 0 to 1 and get a held end value; inside, 0.25 gives
// about 0.16 and 0.5 gives 0.5.
float Smooth(float k) {
  k = std::clamp(k, 0.f, 1.f);
  return k * k * (3.f - 2.f * k);
}
// 0 outside [a, b], 1 inside, with a quick ease at both ends.
float Window(float t, float a, float b, float ease = 0.05f) {
  // Both eases lie just outside the interval: the rise starts at a - ease and is complete at a.
  // With a = 0.4 and ease = 0.1, t = 0.35 gives 0.5. A test for more than 0.5 therefore holds from
  // half an ease before a to half an ease after b. The ease must not be zero.
  return std::min(Smooth((t - a) / ease + 1.f), Smooth((b - t) / ease + 1.f));
}

eng::AnimatorCondition Trigger(const char* p) {
  eng::AnimatorCondition c;
  c.mode = eng::AnimatorCondition::Mode::If;
  c.parameter = p;
  return c;
}
}  // namespace

std::shared_ptr<const eng::AnimatorController> BossRig::BossController() {
  // Built on the first call and then shared as const by all callers, so nothing particular to one
  // boss may go in here.
  static std::shared_ptr<const eng::AnimatorController> shared = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    c->name = "Monster";
    for (const char* t : kTriggers) c->parameters.push_back({t, eng::AnimatorParameter::Type::Trigger, 0});
    c->states = {{kIdle, BossMotions::kIdle, true, 1.f},
                 {"StoneDown", BossMotions::kStoneDown, false, 1.f},
                 {"BallFire", BossMotions::kBallFire, false, 1.f},
                 {"LittleAtk", BossMotions::kLittleAtk, false, 1.f},
                 {"Take Damage", BossMotions::kTakeDamage, false, 1.f},
                 {"Die", BossMotions::kDie, false, 1.f}};
    c->defaultState = kIdle;
    // "Die" is left out because transitions are made from this list alone: that is what gives the
    // death state no way out.
    const char* living[] = {kIdle, "StoneDown", "BallFire", "LittleAtk", "Take Damage"};
    auto add = [&](const char* from, const char* to, std::vector<eng::AnimatorCondition> cond, bool exit) {
      eng::AnimatorTransition t;
      t.from = from;
      t.to = to;
      t.conditions = std::move(cond);
      t.hasExitTime = exit;
      t.exitTime = 1.f;
      c->transitions.push_back(std::move(t));
    };
    // Death first, then the one-shots, from every living state (a dead boss
    // stays dead); a one-shot that has played out goes back to idle.
    for (const char* from : living) {
      add(from, "Die", {Trigger("Die")}, false);
      // Stops at 4 because "Die", the last entry of kTriggers, was added just above. The trigger's
      // name doubles as the target state's name, so the two lists must keep the same spelling. The
      // source state is among the targets too, which lets an attack restart itself.
      for (int i = 0; i < 4; ++i) add(from, kTriggers[i], {Trigger(kTriggers[i])}, false);
    }
    for (int i = 0; i < 4; ++i) add(kTriggers[i], kIdle, {}, true);
    return std::shared_ptr<const eng::AnimatorController>(std::move(c));
  }();
  return shared;
}

// The first match wins, so the order of the tests matters. Roots are settled before riders: a
// spider's root "abdomen" hangs, while an "abdomen" riding on another part reaches the Swing list.
BossRig::Idle BossRig::IdleOf(const BossModels::Model& m, const BossModels::Part& p) {
  const std::string_view n = p.name;
  if (p.parent.empty()) {
    if (n == "thread") return Idle::Still;
    if (n == "halo") return Idle::Spin;
    if (m.name == "spider" && n == "abdomen") return Idle::Hang;
    if (n == "robe" || n == "cloak" || (m.name == "enchantress" && n == "body")) return Idle::Hem;
    return Idle::Breathe;
  }
  if (n == "head") return Idle::Head;
  if (m.name == "skeeter" && StartsWith(n, "wing")) return Idle::Buzz;
  // Must come before the "leg" test, whose prefix also matches "legs"; otherwise the legs of a
  // boss standing on the ground would be Still.
  if (StartsWith(n, "legs")) return Idle::Sway;
  // Legs that stand on the ground stay put; dangling ones sway.
  if (StartsWith(n, "leg")) return m.floating || m.name == "scarecrow" ? Idle::Sway : Idle::Still;
  // Prefixes, so one entry covers both sides, such as "armL" and "armR"; the loose parts below
  // must match in full.
  for (std::string_view limb : {"wing", "arm", "tentacle", "foot"})
    if (StartsWith(n, limb)) return Idle::Sway;
  for (std::string_view loose : {"tail", "plume", "hat", "hairBack", "stalks", "cape", "abdomen", "neck"})
    if (n == loose) return Idle::Swing;
  if (n == "orb" || n == "book") return Idle::Bob;
  return Idle::Still;
}

// Gives the first part of that name, or -1. It reads data on the parts it passes, so Awake fills
// in data for the whole list before the first call.
int BossRig::Find(std::string_view name) const {
  for (size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].data->name == name) return int(i);
  return -1;
}

void BossRig::Awake() {
  model_ = BossModels::Of(kind);
  if (!model_) {
    eng::Debug::LogWarning("BossRig: no boss model of kind " + std::to_string(kind) + " on " + gameObject().name);
    // Leaves animator_ and pose_ unset, which is what makes OnEnable and LateUpdate do nothing for
    // a boss without a model.
    return;
  }
  animator_ = GetComponent<eng::Animator>();
  // Whatever scale the object has now counts as its resting size; Apply compares against it before
  // moving the head flash.
  restScale_ = transform().localScale();
  const int layer = gameObject().layer;

  eng::GameObject* shadow = world().CreateObject("shadow", &transform());
  shadow->layer = layer;
  shadow->transform().SetLocalPosition({0.f, 0.02f, 0.f});
  shadow_ = shadow->AddComponent<eng::SpriteRenderer>(eng::SpriteRef{"boss/common/shadow.svg", {}},
                                                      glm::vec2(2.4f, 0.4f));
  shadow_->sortingOrder = baseSortingOrder - 1;

  // The shadow is a sibling of this object, not a child, so tilting and squashing the pose leaves
  // it flat on the ground.
  eng::GameObject* pose = world().CreateObject("pose", &transform());
  pose->layer = layer;
  pose_ = &pose->transform();

  // Parents before their riders, whatever the draw order.
  const auto& list = model_->parts;
  parts_.resize(list.size());
  for (size_t i = 0; i < list.size(); ++i) parts_[i].data = &list[i];
  std::vector<bool> made(list.size(), false);
  // Each pass makes the parts whose parent already exists. Listed as C on B on A, the first pass
  // makes A, the second B, the third C. The limit on passes ends the loop when a parent is missing
  // or parents form a circle; such parts keep a null obj, which later code has to check.
  for (size_t done = 0, pass = 0; done < list.size() && pass <= list.size(); ++pass)
    for (size_t i = 0; i < list.size(); ++i) {
      if (made[i]) continue;
      Part& p = parts_[i];
      eng::Transform* under = pose_.get();
      glm::vec2 at = p.data->pivot;
      if (!p.data->parent.empty()) {
        p.parent = Find(p.data->parent);
        if (p.parent < 0 || !made[size_t(p.parent)]) continue;
        under = &parts_[size_t(p.parent)].obj->transform();
        // Pivots are in model coordinates, while a local position counts from the parent's pivot:
        // a pivot at height 2 on a parent at 1.5 becomes 0.5. Apply repeats this sum each frame,
        // so the two must agree.
        at -= parts_[size_t(p.parent)].data->pivot;
      }
      eng::GameObject* o = world().CreateObject(std::string(p.data->name), under);
      o->layer = layer;
      o->transform().SetLocalPosition({at.x, at.y, 0.f});
      auto* sr = o->AddComponent<eng::SpriteRenderer>(eng::SpriteRef{std::string(p.data->file), {}}, p.data->size);
      sr->offset = p.data->offset;
      sr->flipX = p.data->flipX;
      sr->sortingOrder = baseSortingOrder + 2 * p.data->z;
      auto* skin = o->AddComponent<SetSkinMonster>();
      skin->matArr = skinPalettes;
      // In its skin from the start: a hidden boss's head flash shows it.
      skin->SetSkin();
      p.obj = o;
      p.sr = sr;
      p.idle = IdleOf(*model_, *p.data);
      made[i] = true;
      ++done;
    }
  for (size_t i = 0; i < parts_.size(); ++i) {
    Part& p = parts_[i];
    if (!p.obj) eng::Debug::LogWarning("BossRig: part " + std::string(p.data->name) + " of " +
                                       std::string(model_->name) + " rides on a missing part");
    const std::string_view n = p.data->name;
    // A right twin needs both the flip and the final R. Its index is stored on the left part,
    // "armR" on "armL", so a track that names the left part can move both.
    if (p.data->flipX && !n.empty() && n.back() == 'R') {
      p.right = true;
      const int left = Find(std::string(n.substr(0, n.size() - 1)) + "L");
      if (left >= 0) parts_[size_t(left)].twin = int(i);
    }
    // Loose parts swing a quarter turn after the limbs.
    p.phase = p.idle == Idle::Swing ? kPi / 2.f : p.idle == Idle::Bob ? float(i) : 0.f;
  }
  // Stays -1 for a model without a head; the stun, the flash and the head's own moves each check
  // for that.
  head_ = Find("head");

  // The stun's ring and stars ride on the head, above it.
  if (head_ >= 0 && parts_[size_t(head_)].obj) {
    eng::Transform* h = &parts_[size_t(head_)].obj->transform();
    auto make = [&](const char* name, const char* file) {
      eng::GameObject* o = world().CreateObject(name, h);
      o->layer = layer;
      auto* sr = o->AddComponent<eng::SpriteRenderer>(eng::SpriteRef{file, {}});
      sr->SetEnabled(false);
      return sr;
    };
    ring_ = make("swoonRing", "boss/common/swoon_ring.svg");
    for (size_t s = 0; s < stars_.size(); ++s) stars_[s] = make("swoonStar", "boss/common/swoon_star.svg");
  }
  // Runs last because it needs head_ and the built head; the flash is thus in place before the
  // first LateUpdate.
  PlaceHeadFlash();
}

void BossRig::OnEnable() {
  if (!animator_) return;
  for (const char* t : kTriggers) animator_->ResetTrigger(t);
  // A boss already in "Die" is left there, so switching its object off and on doesn't revive it.
  if (!animator_->IsInState("Die")) animator_->Play(kIdle);
}

// Asks for activeInHierarchy, so an effect under a switched-off parent doesn't count as a stun.
bool BossRig::stunShown() const { return alwaysStunned || (stunEffect && stunEffect->activeInHierarchy()); }

// Null both for an unknown name and for a part that was never built because its parent was
// missing.
eng::Transform* BossRig::PartTransform(std::string_view name) const {
  const int i = Find(name);
  return i >= 0 && parts_[size_t(i)].obj ? &parts_[size_t(i)].obj->transform() : nullptr;
}

eng::SpriteRenderer* BossRig::PartRenderer(std::string_view name) const {
  const int i = Find(name);
  return i >= 0 ? parts_[size_t(i)].sr.get() : nullptr;
}

void BossRig::AddIdle(float now, std::vector<Delta>& d, Delta& whole) const {
  // One breath takes kIdle seconds, the length of the idle clip, and the slower limb moves share
  // this rate.
  const float w = kTau / BossMotions::kIdle;
  const float breath = eng::math::Sin(w * now);
  for (size_t i = 0; i < parts_.size(); ++i) {
    const Part& p = parts_[i];
    Delta& x = d[i];
    const float mirror = p.right ? -1.f : 1.f;
    switch (p.idle) {
      case Idle::Still: break;
      case Idle::Breathe:
        // Width and height go opposite ways: a full breath makes the part 0.985 times as wide and
        // 1.03 times as high.
        x.scale *= glm::vec2(1.f - 0.015f * breath, 1.f + 0.03f * breath);
        break;
      case Idle::Hem:
        x.scale *= glm::vec2(1.f - 0.015f * breath, 1.f + 0.03f * breath);
        // A quarter period ahead of the breath, so the hem tilts furthest, 2 degrees, as the
        // breath passes its middle.
        x.rot += 2.f * eng::math::Sin(w * now + kPi / 2.f);
        break;
      case Idle::Head: x.pos.y += 0.02f * eng::math::Sin(w * now - 0.5f); break;
      case Idle::Sway: x.rot += mirror * 5.f * eng::math::Sin(w * now + p.phase); break;
      case Idle::Swing: x.rot += mirror * 6.f * eng::math::Sin(w * now + p.phase); break;
      case Idle::Hang: x.rot += 4.f * eng::math::Sin(w * now); break;
      case Idle::Buzz: x.rot += mirror * 6.f * eng::math::Sin(kTau * now / 0.06f); break;
      // One turn in 8 s, wrapped to keep the angle small: at 10 s, 450 degrees becomes 90.
      case Idle::Spin: x.rot += std::fmod(360.f * now / 8.f, 360.f); break;
      case Idle::Bob: x.pos.y += 0.05f * eng::math::Sin(w * now + p.phase); break;
    }
  }
  // Goes to the whole boss rather than to a part, so Apply also sees the height and shrinks the
  // shadow with it.
  if (model_->floating) whole.pos.y += 0.08f * eng::math::Sin(w * now + 1.f);
}

void BossRig::AddTrack(const BossMotions::Track& track, float t, float length, std::vector<Delta>& d,
                       Delta& whole) const {
  const float v = BossMotions::Sample(track, t, length);
  auto apply = [&](Delta& x, bool mirrored) {
    // Mirroring turns round only rotation and sideways moves; height and scale are the same on
    // both sides.
    const float m = mirrored ? -1.f : 1.f;
    switch (track.channel) {
      case BossMotions::Channel::Rot: x.rot += m * v; break;
      case BossMotions::Channel::X: x.pos.x += m * v; break;
      case BossMotions::Channel::Y: x.pos.y += v; break;
      case BossMotions::Channel::Scale: x.scale *= v; break;
      case BossMotions::Channel::ScaleX: x.scale.x *= v; break;
      case BossMotions::Channel::ScaleY: x.scale.y *= v; break;
    }
  };
  // A track without a part name moves the whole boss.
  if (track.part.empty()) {
    apply(whole, false);
    return;
  }
  const int i = Find(track.part);
  // A track for a part this model lacks is skipped, so the rest of the clip still plays.
  if (i < 0) return;
  apply(d[size_t(i)], false);
  // The twin gets the same sample mirrored: 20 degrees on "armL" puts -20 on "armR".
  if (track.twin && parts_[size_t(i)].twin >= 0) apply(d[size_t(parts_[size_t(i)].twin)], true);
}

void BossRig::AddState(const std::string& state, float t, std::vector<Delta>& d, Delta& whole, Look& look) const {
  // A state with no attack clip falls through to the two tests below; one that matches neither
  // adds nothing and keeps the default Look.
  if (const BossMotions::Clip* clip = BossMotions::Attack(kind, state)) {
    for (const BossMotions::Track& track : clip->tracks) AddTrack(track, t, clip->length, d, whole);
    if (state == "StoneDown") {
      // The slam squashes the whole boss; the mouth roars through it.
      const float k = Window(t, 0.4f, 0.55f, 0.1f);
      whole.scale *= glm::vec2(1.f + 0.08f * k, 1.f - 0.1f * k);
      look.mouth = Window(t, 0.3f, 0.7f) > 0.5f;
    } else if (state == "BallFire") {
      look.mouth = Window(t, 0.15f, 0.6f) > 0.5f;
    } else {
      // Two bites: with the default ease the mouth is open from 0.035 to 0.225 s and from 0.285 to
      // 0.475 s, and shut in between.
      look.mouth = Window(t, 0.06f, 0.2f) > 0.5f || Window(t, 0.31f, 0.45f) > 0.5f;
    }
    return;
  }
  if (state == "Take Damage") {
    // Struck in the first 0.08 s, back by the end; red for the first 0.2 s.
    const float f = t < 0.08f ? Smooth(t / 0.08f) : 1.f - Smooth((t - 0.08f) / (BossMotions::kTakeDamage - 0.08f));
    look.eyes = "hurt";
    look.mouth = true;
    if (head_ >= 0) {
      d[size_t(head_)].rot += 12.f * f;
      d[size_t(head_)].pos.y -= 0.04f * f;
    }
    whole.scale *= glm::vec2(1.f + 0.06f * f, 1.f - 0.06f * f);
    whole.pos.y += 0.1f * f;
    // Fades in a straight line: at 0.05 s red is 0.75, which brings green and blue down to about
    // 0.66.
    const float red = t < 0.2f ? 1.f - t / 0.2f : 0.f;
    look.tint = glm::mix(glm::vec3(1.f), glm::vec3(1.f, 0.55f, 0.55f), red);
    return;
  }
  if (state == "Die") {
    // Smooth holds at 1 past the clip's end, so the fallen pose stays for as long as the state
    // does.
    const float k = Smooth(t / BossMotions::kDie);
    look.eyes = "dead";
    look.mouth = true;
    if (head_ >= 0) d[size_t(head_)].rot += 25.f * k;
    for (size_t i = 0; i < parts_.size(); ++i) {
      const std::string_view n = parts_[i].data->name;
      if (StartsWith(n, "arm") || StartsWith(n, "wing")) d[i].rot += (parts_[i].right ? -30.f : 30.f) * k;
    }
    whole.rot += 12.f * k;
    whole.pos.y -= 0.3f * k;
    // Opaque until 0.25 s, half gone at 0.625 s, invisible from 1 s on.
    look.alpha = 1.f - Smooth((t - 0.25f) / 0.75f);
  }
}

void BossRig::LateUpdate() {
  if (!model_ || !pose_) return;
  const std::string state = animator_ ? animator_->currentState() : std::string(kIdle);
  const float t = animator_ ? animator_->stateTime() : 0.f;
  const float now = float(world().clock.time);
  std::vector<Delta> d(parts_.size());
  Delta whole;
  Look look;
  // Death gets no idle motion, so the body comes to rest instead of breathing on.
  if (state != "Die") AddIdle(now, d, whole);
  AddState(state, t, d, whole, look);
  look.stunned = stunShown() && state != "Die";
  if (look.stunned) {
    // Runs after AddState and replaces only "open", so hurt eyes win while the boss is being
    // struck. It also precedes the blink test, which keeps dizzy eyes from blinking.
    if (look.eyes == "open") look.eyes = "dizzy";
    if (head_ >= 0) d[size_t(head_)].rot += 10.f * eng::math::Sin(kTau * now / 0.8f);
  }
  // A blink every few seconds in the idle loop.
  look.blink = state == kIdle && look.eyes == "open" && std::fmod(now + 0.7f * float(kind), 3.4f) < 0.1f;
  Apply(d, whole, look, now);
}

void BossRig::Apply(const std::vector<Delta>& d, const Delta& whole, const Look& look, float now) {
  pose_->SetLocalPosition({whole.pos.x, whole.pos.y, 0.f});
  pose_->SetLocalEulerAngles({0.f, 0.f, whole.rot});
  pose_->SetLocalScale({whole.scale.x, whole.scale.y, 1.f});
  eyes_ = look.eyes;
  mouthOpen_ = look.mouth;
  const glm::vec4 colour(look.tint, look.alpha);
  for (size_t i = 0; i < parts_.size(); ++i) {
    Part& p = parts_[i];
    if (!p.obj) continue;
    glm::vec2 at = p.data->pivot;
    if (p.parent >= 0) at -= parts_[size_t(p.parent)].data->pivot;
    at += d[i].pos;
    glm::vec2 scale = d[i].scale;
    const std::string_view n = p.data->name;
    if (n == "eyes") {
      p.sr->sprite.art = std::string(BossModels::FileIn(*p.data, look.eyes));
      if (look.blink) scale.y *= 0.1f;
    } else if (n == "mouth") {
      p.sr->sprite.art = std::string(BossModels::FileIn(*p.data, look.mouth ? "open" : "closed"));
    }
    p.obj->transform().SetLocalPosition({at.x, at.y, 0.f});
    p.obj->transform().SetLocalEulerAngles({0.f, 0.f, d[i].rot});
    p.obj->transform().SetLocalScale({scale.x, scale.y, 1.f});
    // Tint and fade are set on each part in turn; the shadow below takes only the fade.
    p.sr->SetColor(colour);
  }
  // The shadow stays on the ground and shrinks as the boss rises.
  if (shadow_) {
    // A rise of 0.08 gives 0.952. The death's sink of 0.3 would give 1.18 and is held at 1.15.
    const float s = std::clamp(1.f - 0.6f * whole.pos.y, 0.7f, 1.15f);
    shadow_->transform().SetLocalScale({s, s, 1.f});
    shadow_->SetColor({1.f, 1.f, 1.f, look.alpha});
  }
  PlaceStun(look.stunned, now, look.alpha);
  // The flash is placed from the model at its resting size: while it grows
  // or shrinks, and while it is hidden, the flash stays where the head rests.
  const glm::vec3 s = transform().localScale();
  if (glm::length(s - restScale_) < 1e-3f * glm::length(restScale_)) PlaceHeadFlash();
}

void BossRig::PlaceStun(bool shown, float now, float alpha) {
  // The ring exists only if the head was built, so head_ is a valid index from here on.
  if (!ring_) return;
  for (auto* sr : {ring_.get(), stars_[0].get(), stars_[1].get(), stars_[2].get()})
    if (sr) sr->SetEnabled(shown);
  if (!shown) return;
  const BossModels::Part& h = *parts_[size_t(head_)].data;
  // Small heads still get a readable ring: a head 1 wide gets 1.4, one 2 wide gets 2.1.
  const float width = std::max(1.4f, 1.05f * h.size.x);
  const glm::vec2 c = h.offset + glm::vec2(0.f, 0.5f * h.size.y + 0.12f);
  const int top = baseSortingOrder + 2 * h.z;
  ring_->transform().SetLocalPosition({c.x, c.y, 0.f});
  ring_->size = {width, 0.3f * width};
  ring_->sortingOrder = top + 20;
  ring_->SetColor({1.f, 1.f, 1.f, alpha});
  for (size_t i = 0; i < stars_.size(); ++i) {
    if (!stars_[i]) continue;
    // One turn a second, with the three stars a third of a turn apart.
    const float a = kTau * (now + float(i) / 3.f);
    const glm::vec2 q = c + glm::vec2(0.42f * width * eng::math::Cos(a), 0.1f * width * eng::math::Sin(a) + 0.05f);
    stars_[i]->transform().SetLocalPosition({q.x, q.y, 0.f});
    stars_[i]->transform().SetLocalEulerAngles({0.f, 0.f, 90.f * now});
    // Stars on the near side, where the sine is negative, are larger: about 0.52 against 0.38 at
    // the far side, which makes the flat ellipse look round.
    const float s = 0.45f * (1.f - 0.15f * eng::math::Sin(a));
    stars_[i]->size = {s, s};
    // The far side of the ring is behind it.
    stars_[i]->sortingOrder = top + (eng::math::Sin(a) > 0.f ? 19 : 21);
    stars_[i]->SetColor({1.f, 1.f, 1.f, alpha});
  }
}

void BossRig::PlaceHeadFlash() {
  eng::SpriteRenderer* flash = headFlash.get();
  if (!flash || head_ < 0 || !parts_[size_t(head_)].obj) return;
  const Part& h = parts_[size_t(head_)];
  // Goes through the head's current transform, so the parts must be posed first; Apply calls this
  // at its end.
  const glm::vec3 centre = h.obj->transform().TransformPoint({h.data->offset.x, h.data->offset.y, 0.f});
  flash->transform().SetPosition({centre.x, centre.y, centre.z - 0.05f});
  // Its size in the units of whatever it hangs under (its own scale is the flash's).
  const float width = 1.2f * h.data->size.x * std::fabs(transform().lossyScale().x);
  const eng::Transform* under = flash->transform().parent();
  // The sprite's size is multiplied by its parents' scale, so that is divided out: a width of 2.4
  // under a parent scaled by 2 is set as 1.2. The floor avoids dividing by zero under a parent
  // shrunk to nothing.
  const float unit = under ? std::max(std::fabs(under->lossyScale().x), 1e-6f) : 1.f;
  flash->size = glm::vec2(width / unit);
  flash->sprite = eng::SpriteRef{"boss/common/head_flash.svg", h.sr ? h.sr->sprite.variant : std::string()};
}
