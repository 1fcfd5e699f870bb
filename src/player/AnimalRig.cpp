#include "player/AnimalRig.hpp"

#include <cmath>

#include "player/CharactorControl.hpp"
#include "player/ItemCatalogue.hpp"
#include "player/PlayerMove.hpp"
#include "platform/math/Maths.hpp"

namespace {
eng::SpriteRef ArtRef(const std::string& file) { return eng::SpriteRef{file, {}}; }
constexpr float kPi = 3.14159265f;

glm::vec2 Rot(glm::vec2 v, float deg) {
  const float r = glm::radians(deg);
  const float c = eng::math::Cos(r), s = eng::math::Sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Per-animal sizes of the parts whose shapes differ.
struct AnimalShape {
  glm::vec2 ear;        // sprite size
  float earBaseY;       // where the ears meet the head (front view)
  float earBaseX;       // half the distance between the ears (front view)
  float earSplay;       // outward tilt of the ears, degrees
  glm::vec2 tail;
};
AnimalShape ShapeOf(const std::string& a) {
  if (a == "cat") return {{0.28f, 0.30f}, 0.98f, 0.22f, 10.f, {0.28f, 0.48f}};
  if (a == "bear") return {{0.26f, 0.26f}, 0.98f, 0.27f, 0.f, {0.18f, 0.18f}};
  return {{0.22f, 0.52f}, 1.06f, 0.15f, 12.f, {0.24f, 0.24f}};
}

// Where the items sit on an animal. Head wear is drawn on the head art's
// pixel grid (200 pixels a unit, the head art 168 x 144): the anchor is the
// point of the head where the middle of a hat's lower rim goes, in each view,
// and a narrower head takes its hats smaller.
struct ItemFit {
  glm::vec2 hatFront, hatSide;  // head-art pixels
  float hatScale;
  float hatSideTilt;  // degrees; the side view's crown slopes back
};
ItemFit FitOf(const std::string& a) {
  if (a == "cat") return {{84.f, 36.f}, {82.f, 38.f}, 1.0f, 6.f};
  if (a == "bear") return {{84.f, 30.f}, {84.f, 34.f}, 0.92f, 6.f};
  return {{84.f, 32.f}, {84.f, 34.f}, 0.98f, 6.f};
}
// A hat's art is 220 x 220 pixels with the anchor at (110, 180).
constexpr glm::vec2 kHatSize{1.1f, 1.1f};
constexpr float kHatCentreAboveAnchor = 0.35f;
// A bag's art is 200 x 160 pixels over the body's art (116 x 96 in front,
// 100 x 96 from the side), the body's bottom at y = 136: its centre is 0.28
// above the hip.
constexpr glm::vec2 kBagSize{1.f, 0.8f};
constexpr float kBagCentreAboveHip = 0.28f;

eng::AnimatorCondition If(const char* p, bool consume) {
  eng::AnimatorCondition c;
  c.mode = eng::AnimatorCondition::Mode::If;
  c.parameter = p;
  c.consume = consume;
  return c;
}
eng::AnimatorCondition StateIs(int n) {
  eng::AnimatorCondition c;
  c.mode = eng::AnimatorCondition::Mode::Equals;
  c.parameter = "StateNum";
  c.threshold = float(n);
  return c;
}
}  // namespace

std::shared_ptr<const eng::AnimatorController> AnimalRig::CharacterController() {
  static std::shared_ptr<const eng::AnimatorController> shared = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    c->name = "Charactor";
    using T = eng::AnimatorParameter::Type;
    for (const char* b : {"boolIdel", "boolMove", "boolJump", "boolAtk", "boolAtkDown", "boolVic", "boolDie"})
      c->parameters.push_back({b, T::Bool, 0});
    c->parameters.push_back({"StateNum", T::Int, 0});
    c->states = {{"idle", 1.6f, true, 1.f},       {"walk", 0.45f, true, 1.f},  {"jump", 0.3f, false, 1.f},
                 {"attack", 0.3f, false, 1.f},    {"attackDown", 0.35f, false, 1.f},
                 {"die", 0.5f, false, 1.f},       {"victory", 0.7f, true, 1.f}};
    c->defaultState = "idle";
    auto add = [&](std::string from, std::string to, std::vector<eng::AnimatorCondition> cond, bool exit = false,
                   bool self = false) {
      eng::AnimatorTransition t;
      t.from = std::move(from);
      t.to = std::move(to);
      t.conditions = std::move(cond);
      t.hasExitTime = exit;
      t.exitTime = 1.f;
      t.canTransitionToSelf = self;
      c->transitions.push_back(std::move(t));
    };
    // Death and victory hold for as long as the state number says so.
    add("", "die", {StateIs(CharactorControl::kDead)});
    add("", "victory", {StateIs(CharactorControl::kVictory)});
    // One-shots: entered by their bool (consumed), even again from themselves.
    add("", "jump", {If("boolJump", true)}, false, true);
    add("", "attack", {If("boolAtk", true)}, false, true);
    add("", "attackDown", {If("boolAtkDown", true)}, false, true);
    add("idle", "walk", {StateIs(CharactorControl::kWalk)});
    add("walk", "idle", {StateIs(CharactorControl::kIdle)});
    for (const char* s : {"jump", "attack", "attackDown"}) {
      add(s, "walk", {StateIs(CharactorControl::kWalk)}, true);
      add(s, "idle", {}, true);
    }
    for (const char* s : {"die", "victory"}) {
      add(s, "idle", {StateIs(CharactorControl::kIdle)});
      add(s, "walk", {StateIs(CharactorControl::kWalk)});
    }
    return std::shared_ptr<const eng::AnimatorController>(std::move(c));
  }();
  return shared;
}

AnimalRig::View AnimalRig::ViewForAngle(float yDegrees) {
  // Normalise to (-180, 180]: near 180 (or 0) is the front, negative turns left.
  float a = std::fmod(yDegrees, 360.f);
  if (a > 180.f) a -= 360.f;
  if (a <= -180.f) a += 360.f;
  if (std::fabs(std::fabs(a) - 180.f) < 30.f || std::fabs(a) < 30.f) return View::Front;
  return a < 0.f ? View::Left : View::Right;
}

AnimalRig::Pose AnimalRig::PoseForState(const std::string& s) {
  if (s == "walk") return Pose::Walk;
  if (s == "jump") return Pose::Jump;
  if (s == "attack") return Pose::SideAttack;
  if (s == "attackDown") return Pose::DownAttack;
  if (s == "die") return Pose::Die;
  if (s == "victory") return Pose::Victory;
  return Pose::Idle;
}

const char* AnimalRig::KindFolder(int kind) {
  switch (kind) {
    case 1: return "cat";
    case 2: return "bear";
    default: return "rabbit";
  }
}

void AnimalRig::MakePart(PartId id, const std::string& name, int order) {
  eng::GameObject* o = world().CreateObject(name, view_t_.get());
  o->layer = gameObject().layer;
  auto* sr = o->AddComponent<eng::SpriteRenderer>();
  sr->sortingOrder = baseSortingOrder + order;
  P(id) = {o, sr};
}

void AnimalRig::Awake() {
  animator_ = GetComponent<eng::Animator>();
  for (eng::Transform* t = transform().parent(); t && !player_; t = t->parent())
    player_ = t->gameObject().GetComponent<PlayerMove>();
  eng::GameObject* v = world().CreateObject("view", &transform());
  v->layer = gameObject().layer;
  view_t_ = &v->transform();
  parts_.resize(PartCount);
  const char* names[PartCount] = {"shadow", "tail",  "earBack", "armBack", "legBack", "legFront",
                                  "body",   "head",  "earFront", "eyes",   "tool",    "armFront",
                                  "star0",  "star1", "star2",    "sweat",   "hat",     "bagBack",
                                  "bagFront"};
  for (int i = 0; i < PartCount; ++i) MakePart(PartId(i), names[i], i);
  P(Shadow).sr->sprite = ArtRef("animals/common/shadow.svg");
  for (PartId s : {Star0, Star1, Star2}) P(s).sr->sprite = ArtRef("animals/common/stun_star.svg");
  P(Sweat).sr->sprite = ArtRef("animals/common/sweat.svg");
}

bool AnimalRig::stunShown() const {
  return (alwaysStunned || (player_ && player_->isSwoon)) && pose_ != Pose::Die;
}

void AnimalRig::Hide(PartId id) {
  if (auto* sr = P(id).sr.get()) sr->SetEnabled(false);
}

void AnimalRig::Place(PartId id, glm::vec2 pivot, float deg, glm::vec2 size, glm::vec2 centreFromPivot, bool flip) {
  Part& p = P(id);
  if (!p.obj) return;
  if (mirror_) {
    pivot.x = -pivot.x;
    deg = -deg;
    centreFromPivot.x = -centreFromPivot.x;
    flip = !flip;
  }
  // The ears reach up into the cell above the character: they stand just
  // behind the cubes' plane, so that a cube there covers them.
  const float z = id == EarBack || id == EarFront ? kEarsBehind : 0.f;
  p.obj->transform().SetLocalPosition({pivot.x, pivot.y, z});
  p.obj->transform().SetLocalEulerAngles({0.f, 0.f, deg});
  p.sr->size = size;
  p.sr->offset = centreFromPivot;
  p.sr->flipX = flip;
  p.sr->SetEnabled(true);
}

void AnimalRig::LateUpdate() {
  if (!view_t_) return;
  const std::string state = animator_ ? animator_->currentState() : std::string("idle");
  pose_ = PoseForState(state);
  const float t = animator_ ? animator_->stateTime() : 0.f;
  const float now = float(world().clock.time);
  SetFacing(transform().localEulerAngles().y, t);
  const bool side = view_ != View::Front;
  const bool falling = TrackFall();
  const bool stunned = stunShown();
  const Posture posture = PostureFor(t, now, side, falling, stunned);
  ChooseSprites(side, posture.eyes);
  PlaceParts(posture, now, side, stunned);
}

void AnimalRig::SetFacing(float modelY, float t) {
  view_ = ViewForAngle(modelY);
  mirror_ = view_ == View::Left;
  // Undo the model's turn so the sprites face the camera; a fallen character lies on its side.
  // It tips over about its feet, and slides back so that it lies within its
  // own cell, on the floor, not across the next cell and into the cube below.
  float lie = 0.f;
  glm::vec2 lieShift(0.f);
  if (pose_ == Pose::Die) {
    const float k = glm::clamp(t / 0.3f, 0.f, 1.f), way = mirror_ ? -1.f : 1.f;
    lie = -85.f * k * way;
    lieShift = glm::vec2(-0.5f * way, 0.36f) * k;
  }
  view_t_->SetLocalEulerAngles({0.f, -modelY, lie});
  // The shift is meant on screen; the view hangs under the turned model.
  const float turn = glm::radians(modelY);
  view_t_->SetLocalPosition({lieShift.x * eng::math::Cos(turn), lieShift.y, lieShift.x * eng::math::Sin(turn)});
}

bool AnimalRig::TrackFall() {
  // Falling: the feet went down since the last frame.
  const float y = transform().position().y;
  const bool falling = haveLastY_ && y < lastY_ - 1e-4f && pose_ != Pose::Die && pose_ != Pose::Jump;
  fallTime_ = falling ? fallTime_ + world().clock.deltaTime() : 0.f;
  lastY_ = y;
  haveLastY_ = true;
  return falling;
}

void AnimalRig::ChooseSprites(bool side, const std::string& eyes) {
  const std::string dir = "animals/" + animal + "/";
  // The skin recolours the animal's own art, not the eyes or the items.
  auto fur = [&](const std::string& file) { return eng::SpriteRef{dir + file, skin}; };
  P(Head).sr->sprite = fur(side ? "head_side.svg" : "head_front.svg");
  P(Body).sr->sprite = fur(side ? "body_side.svg" : "body_front.svg");
  for (PartId a : {ArmBack, ArmFront}) P(a).sr->sprite = fur("arm.svg");
  for (PartId l : {LegBack, LegFront}) P(l).sr->sprite = fur("leg.svg");
  for (PartId e : {EarBack, EarFront}) P(e).sr->sprite = fur("ear.svg");
  P(Tail).sr->sprite = fur("tail.svg");
  P(Tool).sr->sprite = ArtRef(ItemCatalogue::WeaponArt(weapon));
  P(Hat).sr->sprite = ArtRef(ItemCatalogue::HeadArt(head, side));
  P(BagBack).sr->sprite = ArtRef(ItemCatalogue::BagArt(bag, side, false));
  P(BagFront).sr->sprite = ArtRef(ItemCatalogue::BagArt(bag, side, true));
  P(Eyes).sr->sprite = ArtRef("animals/common/" + std::string(side ? "eye_side_" : "eyes_front_") + eyes + ".svg");
}

AnimalRig::Posture AnimalRig::PostureFor(float t, float now, bool side, bool falling, bool stunned) const {
  Posture p;
  p.armBack = side ? 20.f : -8.f;
  p.armFront = side ? 15.f : 8.f;
  const float breath = eng::math::Sin(2.f * kPi * now / 1.6f);

  switch (pose_) {
    case Pose::Idle:
      p.bodySy = 1.f + 0.025f * breath;
      p.bodySx = 1.f - 0.012f * breath;
      p.headBob = 0.012f * breath;
      p.earSway = 4.f * eng::math::Sin(2.f * kPi * now / 2.1f);
      p.armBack += 3.f * breath;
      p.armFront -= 3.f * breath;
      p.tailWag = 10.f * eng::math::Sin(2.f * kPi * now / 1.3f);
      break;
    case Pose::Walk: {
      const float ph = 2.f * kPi * t / 0.45f;
      const float s = eng::math::Sin(ph), c = eng::math::Cos(ph);
      p.bodyBob = 0.03f * std::fabs(s);
      p.headBob = p.bodyBob;
      p.headTilt = 3.f * s;
      p.lean = side ? -4.f : 0.f;
      p.armBack = (side ? 0.f : -10.f) - 30.f * s;
      p.armFront = (side ? 0.f : 10.f) + 30.f * s;
      p.legFront = side ? glm::vec2(0.07f * s, 0.05f * std::max(0.f, c)) : glm::vec2(0.f, 0.05f * std::max(0.f, c));
      p.legBack = side ? glm::vec2(-0.07f * s, 0.05f * std::max(0.f, -c)) : glm::vec2(0.f, 0.05f * std::max(0.f, -c));
      p.earSway = -8.f * eng::math::Sin(ph - 0.6f);
      p.tailWag = 14.f * s;
      break;
    }
    case Pose::Jump: {
      const float k = glm::clamp(t / 0.3f, 0.f, 1.f);
      const bool crouch = k < 0.15f;
      p.bodySy = crouch ? 0.86f : 1.08f;
      p.bodySx = crouch ? 1.08f : 0.96f;
      // Seen from the front the paws go up beside the head; from the side
      // they swing back, clear of the face.
      p.armBack = side ? -55.f : -150.f;
      p.armFront = side ? -35.f : 150.f;
      p.legBack = p.legFront = glm::vec2(0.f, crouch ? 0.f : 0.05f);
      p.earSway = crouch ? 0.f : -18.f;
      p.eyes = "focus";
      break;
    }
    case Pose::SideAttack: {
      // Raise behind the head, then swing forward onto the cube.
      const float k = glm::clamp(t / 0.3f, 0.f, 1.f);
      const float swing = k < 0.25f ? glm::mix(120.f, 215.f, k / 0.25f)
                          : k < 0.5f ? glm::mix(215.f, 70.f, (k - 0.25f) / 0.25f)
                                     : glm::mix(70.f, 40.f, (k - 0.5f) / 0.5f);
      p.armFront = swing;
      p.armBack = side ? 40.f : -20.f;
      p.lean = side ? (k < 0.25f ? 6.f : -10.f) : 0.f;
      p.tool = true;
      p.eyes = "focus";
      break;
    }
    case Pose::DownAttack: {
      // The cube below goes at the tap and the character drops at once, so
      // the pickaxe starts overhead and strikes straight down in the first
      // frames, then stays pointing down into the hole as the character
      // falls through it (a raise first would swing it out beside the
      // character over a hole that is already there).
      const float k = glm::clamp(t / 0.35f, 0.f, 1.f);
      const float swing = k < 0.15f ? glm::mix(175.f, 10.f, k / 0.15f) : 10.f;
      p.armFront = swing;
      p.armBack = side ? 30.f : -swing * 0.6f;
      p.bodySy = k > 0.1f && k < 0.35f ? 0.92f : 1.f;
      p.bodySx = k > 0.1f && k < 0.35f ? 1.05f : 1.f;
      p.toolExtra = side ? 0.f : -12.f;
      p.tool = true;
      p.eyes = "focus";
      break;
    }
    case Pose::Die:
      p.eyes = "x";
      p.armBack = side ? 60.f : -40.f;
      p.armFront = 40.f;
      p.earSway = 20.f;
      p.headTilt = 10.f;
      break;
    case Pose::Victory: {
      const float ph = kPi * t / 0.35f;
      p.bodyBob = 0.12f * std::fabs(eng::math::Sin(ph));
      p.headBob = p.bodyBob;
      p.armBack = (side ? 160.f : -160.f) + 15.f * eng::math::Sin(2.f * ph);
      p.armFront = 160.f - 15.f * eng::math::Sin(2.f * ph);
      p.earSway = -10.f * eng::math::Sin(2.f * ph);
      p.tailWag = 20.f * eng::math::Sin(2.f * ph);
      p.eyes = "happy";
      break;
    }
  }
  if (falling && (pose_ == Pose::Idle || pose_ == Pose::Walk)) {
    const float w = eng::math::Sin(2.f * kPi * fallTime_ / 0.25f);
    p.armBack = (side ? 150.f : -150.f) + 10.f * w;
    p.armFront = 150.f - 10.f * w;
    p.earSway = -25.f;
    p.legBack = p.legFront = glm::vec2(0.f, 0.04f);
    p.eyes = "open";
  }
  if (stunned) {
    p.eyes = "spiral";
    p.headTilt += 8.f * eng::math::Sin(2.f * kPi * now / 0.8f);
  }
  const bool resting = (pose_ == Pose::Idle || pose_ == Pose::Walk) && !stunned && !falling;
  if (resting && !face_.empty())
    p.eyes = face_;  // a face cycle on the model sets the face, blinks included
  else if (resting && std::fmod(now, 3.2f) < 0.12f)
    p.eyes = "closed";  // a blink now and then
  return p;
}

void AnimalRig::PlaceParts(const Posture& p, float now, bool side, bool stunned) {
  const AnimalShape shape = ShapeOf(animal);
  const float bob = p.bodyBob;
  Place(Shadow, {0.f, 0.02f}, 0.f, glm::vec2(side ? 0.6f : 0.7f, 0.16f) * (1.f - 1.5f * bob), {0.f, 0.f});

  const glm::vec2 bodySize(side ? 0.5f : 0.58f, 0.48f);
  const glm::vec2 hip(0.f, 0.1f + bob);
  Place(Body, hip, p.lean, bodySize * glm::vec2(p.bodySx, p.bodySy), glm::vec2(0.f, 0.24f * p.bodySy));

  // Legs stay on the ground; the front view mirrors the right one.
  Place(LegBack, glm::vec2(side ? -0.07f : -0.13f, 0.1f) + p.legBack, 0.f, {0.22f, 0.2f}, {0.f, 0.f});
  Place(LegFront, glm::vec2(side ? 0.08f : 0.13f, 0.1f) + p.legFront, 0.f, {0.22f, 0.2f}, {0.f, 0.f}, !side);

  // Shoulders and neck ride on the body.
  const float top = 0.1f + bob + 0.4f * p.bodySy;
  const glm::vec2 neck = glm::vec2(side ? 0.03f : 0.f, 0.5f + bob + (p.bodySy - 1.f) * 0.4f + p.headBob - p.bodyBob);
  const float headDeg = p.headTilt + p.lean * 0.5f;
  auto onHead = [&](glm::vec2 q) { return neck + Rot(q - glm::vec2(side ? 0.03f : 0.f, 0.5f), headDeg); };
  Place(Head, neck, headDeg, {0.84f, 0.72f}, {side ? 0.02f : 0.f, 0.3f});

  const glm::vec2 armSize(0.16f, 0.3f);
  const glm::vec2 shoulderB(side ? 0.0f : -0.27f, top - 0.02f), shoulderF(side ? 0.04f : 0.27f, top - 0.02f);
  Place(ArmBack, shoulderB, p.armBack, armSize, {0.f, -0.13f});
  Place(ArmFront, shoulderF, p.armFront, armSize, {0.f, -0.13f}, !side);
  P(ArmBack).sr->sortingOrder = baseSortingOrder + (side ? int(ArmBack) : int(Body) + 1);

  // Ears: at the top of the head, turned with it.
  if (side) {
    const float backX = animal == "rabbit" ? -0.12f : -0.16f;
    const float frontX = animal == "rabbit" ? -0.02f : 0.04f;
    Place(EarBack, onHead({backX, shape.earBaseY}), headDeg + 25.f + p.earSway, shape.ear, {0.f, shape.ear.y / 2.f});
    Place(EarFront, onHead({frontX, shape.earBaseY}), headDeg + 12.f + p.earSway, shape.ear, {0.f, shape.ear.y / 2.f});
    P(EarFront).sr->sortingOrder = baseSortingOrder + int(Head) + 1;
  } else {
    Place(EarBack, onHead({-shape.earBaseX, shape.earBaseY}), headDeg + shape.earSplay + p.earSway, shape.ear,
          {0.f, shape.ear.y / 2.f});
    Place(EarFront, onHead({shape.earBaseX, shape.earBaseY}), headDeg - shape.earSplay - p.earSway, shape.ear,
          {0.f, shape.ear.y / 2.f}, true);
    P(EarFront).sr->sortingOrder = baseSortingOrder + int(Head) - 1;
  }

  if (side)
    Place(Eyes, onHead({0.25f, 0.84f}), headDeg, {0.12f, 0.16f}, {0.f, 0.f});
  else
    Place(Eyes, onHead({0.f, 0.84f}), headDeg, {0.46f, 0.18f}, {0.f, 0.f});

  const float tailBaseX = side ? -0.2f : 0.2f;
  Place(Tail, {tailBaseX, 0.2f + bob}, p.tailWag + (side ? 10.f : -10.f), shape.tail, {0.f, shape.tail.y * 0.4f},
        side);

  if (p.tool) {
    // The pickaxe's grip is in the front paw, its handle along the arm.
    const float m = side ? 1.f : 1.f;
    const glm::vec2 hand = shoulderF + Rot({0.f, -0.25f}, p.armFront * m);
    Place(Tool, hand, p.armFront + 180.f + p.toolExtra, {0.3f, 0.45f}, {0.f, 0.19f});
  } else if (holdTool && pose_ != Pose::Die) {
    // Held upright in the front paw, its head leaning out from the body; in
    // a raised paw (a jump, a cheer) it goes up on along the arm.
    const glm::vec2 hand = shoulderF + Rot({0.f, -0.25f}, p.armFront);
    const float deg = p.armFront > 90.f ? p.armFront + 180.f : p.armFront * 0.5f + (side ? -24.f : -14.f);
    Place(Tool, hand, deg, {0.3f, 0.45f}, {0.f, 0.19f});
  } else {
    Hide(Tool);
  }
  PlaceItems(p, side, hip, headDeg, neck);

  if (stunned) {
    // Three stars circle above the head.
    const glm::vec2 c = onHead({side ? 0.05f : 0.f, 1.42f});
    for (int i = 0; i < 3; ++i) {
      const float a = 2.f * kPi * (now / 1.2f + float(i) / 3.f);
      // Big enough to read at the board's zoom, where a cell is a finger wide.
      const glm::vec2 q = c + glm::vec2(0.4f * eng::math::Cos(a), 0.1f * eng::math::Sin(a));
      const float s = 0.3f + 0.05f * eng::math::Sin(a);
      Place(PartId(Star0 + i), q, 40.f * now, {s, s}, {0.f, 0.f});
      // Stars behind the head on the far side of the circle.
      P(PartId(Star0 + i)).sr->sortingOrder = baseSortingOrder + (eng::math::Sin(a) > 0.f ? int(Tail) : int(Star0) + i);
    }
    Place(Sweat, onHead({side ? -0.24f : 0.34f, 1.0f - 0.04f * std::fmod(now, 1.f)}), 0.f, {0.14f, 0.18f}, {0.f, 0.f});
  } else {
    for (PartId s : {Star0, Star1, Star2, Sweat}) Hide(s);
  }
}

void AnimalRig::PlaceItems(const Posture& p, bool side, glm::vec2 hip, float headDeg, glm::vec2 neck) {
  const ItemFit fit = FitOf(animal);
  if (P(Hat).sr->sprite.empty()) {
    Hide(Hat);
  } else {
    // Head-art pixels to model units, in the head's frame before its tilt.
    const glm::vec2 px = side ? fit.hatSide : fit.hatFront;
    const glm::vec2 headOrigin = side ? glm::vec2(0.03f, 0.5f) : glm::vec2(0.f, 0.5f);
    const glm::vec2 artTopLeft = headOrigin + glm::vec2(side ? -0.4f : -0.42f, 0.66f);
    const glm::vec2 q = artTopLeft + glm::vec2(px.x, -px.y) * 0.005f;
    const float deg = headDeg + (side ? fit.hatSideTilt : 0.f);
    Place(Hat, neck + Rot(q - headOrigin, headDeg), deg, kHatSize * fit.hatScale,
          {0.f, kHatCentreAboveAnchor * fit.hatScale});
    P(Hat).sr->sortingOrder = baseSortingOrder + int(Eyes);
  }
  // The bag rides on the body as the body's art does: about the hip, with the
  // body's lean and squash.
  const glm::vec2 bagSize = kBagSize * glm::vec2(p.bodySx, p.bodySy);
  const glm::vec2 bagCentre{0.f, kBagCentreAboveHip * p.bodySy};
  for (PartId id : {BagBack, BagFront}) {
    if (P(id).sr->sprite.empty()) {
      Hide(id);
      continue;
    }
    Place(id, hip, p.lean, bagSize, bagCentre);
    // Behind: under the legs, the far arm and the body; over: on the body,
    // under the head and the arms.
    P(id).sr->sortingOrder = baseSortingOrder + int(id == BagBack ? Tail : Body);
  }
}
