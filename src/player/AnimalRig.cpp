#include "player/AnimalRig.hpp"

#include <cmath>

#include "player/CharactorControl.hpp"
#include "player/PlayerMove.hpp"

namespace {
eng::SpriteRef ArtRef(const std::string& file) { return eng::SpriteRef{file, {}}; }
constexpr float kPi = 3.14159265f;

glm::vec2 Rot(glm::vec2 v, float deg) {
  const float r = glm::radians(deg);
  const float c = std::cos(r), s = std::sin(r);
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
                                  "star0",  "star1", "star2",    "sweat"};
  for (int i = 0; i < PartCount; ++i) MakePart(PartId(i), names[i], i);
  P(Shadow).sr->sprite = ArtRef("animals/common/shadow.svg");
  P(Tool).sr->sprite = ArtRef("animals/common/pickaxe.svg");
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
  p.obj->transform().SetLocalPosition({pivot.x, pivot.y, 0.f});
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
  const float modelY = transform().localEulerAngles().y;
  view_ = ViewForAngle(modelY);
  mirror_ = view_ == View::Left;
  const bool side = view_ != View::Front;

  // Falling: the feet went down since the last frame.
  const float y = transform().position().y;
  const bool falling = haveLastY_ && y < lastY_ - 1e-4f && pose_ != Pose::Die && pose_ != Pose::Jump;
  fallTime_ = falling ? fallTime_ + world().clock.deltaTime() : 0.f;
  lastY_ = y;
  haveLastY_ = true;
  const bool stunned = stunShown();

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
  view_t_->SetLocalPosition({lieShift.x * std::cos(turn), lieShift.y, lieShift.x * std::sin(turn)});

  const std::string dir = "animals/" + animal + "/";
  const AnimalShape shape = ShapeOf(animal);
  P(Head).sr->sprite = ArtRef(dir + (side ? "head_side.svg" : "head_front.svg"));
  P(Body).sr->sprite = ArtRef(dir + (side ? "body_side.svg" : "body_front.svg"));
  for (PartId a : {ArmBack, ArmFront}) P(a).sr->sprite = ArtRef(dir + "arm.svg");
  for (PartId l : {LegBack, LegFront}) P(l).sr->sprite = ArtRef(dir + "leg.svg");
  for (PartId e : {EarBack, EarFront}) P(e).sr->sprite = ArtRef(dir + "ear.svg");
  P(Tail).sr->sprite = ArtRef(dir + "tail.svg");

  // ---- the pose: offsets and angles of each part ----
  float bodyBob = 0.f, bodySx = 1.f, bodySy = 1.f, headTilt = 0.f, headBob = 0.f, lean = 0.f;
  float armBack = side ? 20.f : -8.f, armFront = side ? 15.f : 8.f;  // degrees, 0 hangs straight down
  float earSway = 0.f, tailWag = 0.f;
  glm::vec2 legBack(0.f), legFront(0.f);
  std::string eyes = "open";
  bool tool = false;
  float toolExtra = 0.f;
  const float breath = std::sin(2.f * kPi * now / 1.6f);

  switch (pose_) {
    case Pose::Idle:
      bodySy = 1.f + 0.025f * breath;
      bodySx = 1.f - 0.012f * breath;
      headBob = 0.012f * breath;
      earSway = 4.f * std::sin(2.f * kPi * now / 2.1f);
      armBack += 3.f * breath;
      armFront -= 3.f * breath;
      tailWag = 10.f * std::sin(2.f * kPi * now / 1.3f);
      break;
    case Pose::Walk: {
      const float ph = 2.f * kPi * t / 0.45f;
      const float s = std::sin(ph), c = std::cos(ph);
      bodyBob = 0.03f * std::fabs(s);
      headBob = bodyBob;
      headTilt = 3.f * s;
      lean = side ? -4.f : 0.f;
      armBack = (side ? 0.f : -10.f) - 30.f * s;
      armFront = (side ? 0.f : 10.f) + 30.f * s;
      legFront = side ? glm::vec2(0.07f * s, 0.05f * std::max(0.f, c)) : glm::vec2(0.f, 0.05f * std::max(0.f, c));
      legBack = side ? glm::vec2(-0.07f * s, 0.05f * std::max(0.f, -c)) : glm::vec2(0.f, 0.05f * std::max(0.f, -c));
      earSway = -8.f * std::sin(ph - 0.6f);
      tailWag = 14.f * s;
      break;
    }
    case Pose::Jump: {
      const float k = glm::clamp(t / 0.3f, 0.f, 1.f);
      const bool crouch = k < 0.15f;
      bodySy = crouch ? 0.86f : 1.08f;
      bodySx = crouch ? 1.08f : 0.96f;
      // Seen from the front the paws go up beside the head; from the side
      // they swing back, clear of the face.
      armBack = side ? -55.f : -150.f;
      armFront = side ? -35.f : 150.f;
      legBack = legFront = glm::vec2(0.f, crouch ? 0.f : 0.05f);
      earSway = crouch ? 0.f : -18.f;
      eyes = "focus";
      break;
    }
    case Pose::SideAttack: {
      // Raise behind the head, then swing forward onto the cube.
      const float k = glm::clamp(t / 0.3f, 0.f, 1.f);
      const float swing = k < 0.25f ? glm::mix(120.f, 215.f, k / 0.25f)
                          : k < 0.5f ? glm::mix(215.f, 70.f, (k - 0.25f) / 0.25f)
                                     : glm::mix(70.f, 40.f, (k - 0.5f) / 0.5f);
      armFront = swing;
      armBack = side ? 40.f : -20.f;
      lean = side ? (k < 0.25f ? 6.f : -10.f) : 0.f;
      tool = true;
      eyes = "focus";
      break;
    }
    case Pose::DownAttack: {
      // Pickaxe up over the head, then down onto the cube below.
      const float k = glm::clamp(t / 0.35f, 0.f, 1.f);
      const float swing = k < 0.3f ? glm::mix(60.f, 175.f, k / 0.3f)
                          : k < 0.55f ? glm::mix(175.f, 10.f, (k - 0.3f) / 0.25f)
                                      : 10.f;
      armFront = swing;
      armBack = side ? 30.f : -swing * 0.6f;
      bodySy = k > 0.45f && k < 0.7f ? 0.92f : 1.f;
      bodySx = k > 0.45f && k < 0.7f ? 1.05f : 1.f;
      toolExtra = side ? 0.f : -12.f;
      tool = true;
      eyes = "focus";
      break;
    }
    case Pose::Die:
      eyes = "x";
      armBack = side ? 60.f : -40.f;
      armFront = 40.f;
      earSway = 20.f;
      headTilt = 10.f;
      break;
    case Pose::Victory: {
      const float ph = kPi * t / 0.35f;
      bodyBob = 0.12f * std::fabs(std::sin(ph));
      headBob = bodyBob;
      armBack = (side ? 160.f : -160.f) + 15.f * std::sin(2.f * ph);
      armFront = 160.f - 15.f * std::sin(2.f * ph);
      earSway = -10.f * std::sin(2.f * ph);
      tailWag = 20.f * std::sin(2.f * ph);
      eyes = "happy";
      break;
    }
  }
  if (falling && (pose_ == Pose::Idle || pose_ == Pose::Walk)) {
    const float w = std::sin(2.f * kPi * fallTime_ / 0.25f);
    armBack = (side ? 150.f : -150.f) + 10.f * w;
    armFront = 150.f - 10.f * w;
    earSway = -25.f;
    legBack = legFront = glm::vec2(0.f, 0.04f);
    eyes = "open";
  }
  if (stunned) {
    eyes = "spiral";
    headTilt += 8.f * std::sin(2.f * kPi * now / 0.8f);
  }
  if ((pose_ == Pose::Idle || pose_ == Pose::Walk) && !stunned && !falling && std::fmod(now, 3.2f) < 0.12f)
    eyes = "closed";  // a blink now and then

  // ---- placement ----
  const float bob = bodyBob;
  Place(Shadow, {0.f, 0.02f}, 0.f, glm::vec2(side ? 0.6f : 0.7f, 0.16f) * (1.f - 1.5f * bob), {0.f, 0.f});

  const glm::vec2 bodySize(side ? 0.5f : 0.58f, 0.48f);
  const glm::vec2 hip(0.f, 0.1f + bob);
  Place(Body, hip, lean, bodySize * glm::vec2(bodySx, bodySy), glm::vec2(0.f, 0.24f * bodySy));

  // Legs stay on the ground; the front view mirrors the right one.
  Place(LegBack, glm::vec2(side ? -0.07f : -0.13f, 0.1f) + legBack, 0.f, {0.22f, 0.2f}, {0.f, 0.f});
  Place(LegFront, glm::vec2(side ? 0.08f : 0.13f, 0.1f) + legFront, 0.f, {0.22f, 0.2f}, {0.f, 0.f}, !side);

  // Shoulders and neck ride on the body.
  const float top = 0.1f + bob + 0.4f * bodySy;
  const glm::vec2 neck = glm::vec2(side ? 0.03f : 0.f, 0.5f + bob + (bodySy - 1.f) * 0.4f + headBob - bodyBob);
  const float headDeg = headTilt + lean * 0.5f;
  auto onHead = [&](glm::vec2 p) { return neck + Rot(p - glm::vec2(side ? 0.03f : 0.f, 0.5f), headDeg); };
  Place(Head, neck, headDeg, {0.84f, 0.72f}, {side ? 0.02f : 0.f, 0.3f});

  const glm::vec2 armSize(0.16f, 0.3f);
  const glm::vec2 shoulderB(side ? 0.0f : -0.27f, top - 0.02f), shoulderF(side ? 0.04f : 0.27f, top - 0.02f);
  Place(ArmBack, shoulderB, armBack, armSize, {0.f, -0.13f});
  Place(ArmFront, shoulderF, armFront, armSize, {0.f, -0.13f}, !side);
  P(ArmBack).sr->sortingOrder = baseSortingOrder + (side ? int(ArmBack) : int(Body) + 1);

  // Ears: at the top of the head, turned with it.
  if (side) {
    const float backX = animal == "rabbit" ? -0.12f : -0.16f;
    const float frontX = animal == "rabbit" ? -0.02f : 0.04f;
    Place(EarBack, onHead({backX, shape.earBaseY}), headDeg + 25.f + earSway, shape.ear, {0.f, shape.ear.y / 2.f});
    Place(EarFront, onHead({frontX, shape.earBaseY}), headDeg + 12.f + earSway, shape.ear, {0.f, shape.ear.y / 2.f});
    P(EarFront).sr->sortingOrder = baseSortingOrder + int(Head) + 1;
  } else {
    Place(EarBack, onHead({-shape.earBaseX, shape.earBaseY}), headDeg + shape.earSplay + earSway, shape.ear,
          {0.f, shape.ear.y / 2.f});
    Place(EarFront, onHead({shape.earBaseX, shape.earBaseY}), headDeg - shape.earSplay - earSway, shape.ear,
          {0.f, shape.ear.y / 2.f}, true);
    P(EarFront).sr->sortingOrder = baseSortingOrder + int(Head) - 1;
  }

  P(Eyes).sr->sprite = ArtRef("animals/common/" + std::string(side ? "eye_side_" : "eyes_front_") + eyes + ".svg");
  if (side)
    Place(Eyes, onHead({0.25f, 0.84f}), headDeg, {0.12f, 0.16f}, {0.f, 0.f});
  else
    Place(Eyes, onHead({0.f, 0.84f}), headDeg, {0.46f, 0.18f}, {0.f, 0.f});

  const float tailBaseX = side ? -0.2f : 0.2f;
  Place(Tail, {tailBaseX, 0.2f + bob}, tailWag + (side ? 10.f : -10.f), shape.tail, {0.f, shape.tail.y * 0.4f}, side);

  if (tool) {
    // The pickaxe's grip is in the front paw, its handle along the arm.
    const float m = side ? 1.f : 1.f;
    const glm::vec2 hand = shoulderF + Rot({0.f, -0.25f}, armFront * m);
    Place(Tool, hand, armFront + 180.f + toolExtra, {0.3f, 0.45f}, {0.f, 0.19f});
  } else {
    Hide(Tool);
  }

  if (stunned) {
    // Three stars circle above the head.
    const glm::vec2 c = onHead({side ? 0.05f : 0.f, 1.42f});
    for (int i = 0; i < 3; ++i) {
      const float a = 2.f * kPi * (now / 1.2f + float(i) / 3.f);
      // Big enough to read at the board's zoom, where a cell is a finger wide.
      const glm::vec2 p = c + glm::vec2(0.4f * std::cos(a), 0.1f * std::sin(a));
      const float s = 0.3f + 0.05f * std::sin(a);
      Place(PartId(Star0 + i), p, 40.f * now, {s, s}, {0.f, 0.f});
      // Stars behind the head on the far side of the circle.
      P(PartId(Star0 + i)).sr->sortingOrder = baseSortingOrder + (std::sin(a) > 0.f ? int(Tail) : int(Star0) + i);
    }
    Place(Sweat, onHead({side ? -0.24f : 0.34f, 1.0f - 0.04f * std::fmod(now, 1.f)}), 0.f, {0.14f, 0.18f}, {0.f, 0.f});
  } else {
    for (PartId s : {Star0, Star1, Star2, Sweat}) Hide(s);
  }
}
