/*
 * Builds an animal and a dragon as trees of joints with pictures hung on them, and returns
 * references to the parts a caller may move. A joint is an empty element at the turning point, and
 * its picture is a child set off from it, so turning the joint swings the picture. Siblings draw
 * in the order they are made, which makes the order of the calls the layering from back to front.
 * Lengths are written in model units and multiplied by u, so one number scales a whole figure.
 */
#include "scenes/UiPuppet.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace scenes {

namespace {

// A joint has no size of its own; it is a point that children are measured from. A positive angle
// turns it counter-clockwise.
eng::Transform* Joint(eng::World& w, const char* name, eng::Transform* parent, glm::vec2 at, float deg = 0.f) {
  eng::GameObject* o = eng::CreateUIObject(w, name, parent);
  auto& r = o->transformAs<eng::RectTransform>();
  r.SetSizeDelta({0.f, 0.f});
  r.SetAnchoredPosition(at);
  o->transform().SetLocalEulerAngles({0.f, 0.f, deg});
  return &o->transform();
}

// Flip mirrors the picture about its own middle by a scale of -1 and leaves centre as it is. A
// part on the right therefore needs its offset's sign changed by the caller too, as the dragon's
// right wing does.
eng::Image* Picture(eng::World& w, const char* name, eng::Transform* joint, const std::string& file,
                    const std::string& variant, glm::vec2 size, glm::vec2 centre, bool flip = false) {
  eng::GameObject* o = eng::CreateUIObject(w, name, joint);
  auto& r = o->transformAs<eng::RectTransform>();
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(centre);
  if (flip) o->transform().SetLocalScale({-1.f, 1.f, 1.f});
  auto* img = o->AddComponent<eng::Image>();
  img->sprite = eng::SpriteRef{file, variant};
  img->raycastTarget = false;
  return img;
}

// The ears of each animal as the fight's rig draws them from the front: the
// sprite's size, where they meet the head, half the distance between them,
// their outward tilt (degrees); and the tail's size.
struct Shape {
  glm::vec2 ear;
  float earBaseY, earBaseX, earSplay;
  glm::vec2 tail;
};
// A name other than "cat" or "bear" gets the last shape, with the long ears.
Shape ShapeOf(const std::string& a) {
  if (a == "cat") return {{0.28f, 0.30f}, 0.98f, 0.22f, 10.f, {0.28f, 0.48f}};
  if (a == "bear") return {{0.26f, 0.26f}, 0.98f, 0.27f, 0.f, {0.18f, 0.18f}};
  return {{0.22f, 0.52f}, 1.06f, 0.15f, 12.f, {0.24f, 0.24f}};
}

}  // namespace

// The look becomes part of the file name: "happy" gives "animals/common/eyes_front_happy". Nothing
// happens when the eyes are not there, be it before building or after the figure is gone.
void UiAnimal::Eyes(const std::string& look) const {
  if (eyes) eyes->sprite = eng::SpriteRef{"animals/common/eyes_front_" + look + "", ""};
}

// With u = 100 the head is 84 x 72 canvas units. The root is at the feet, and pos places it in the
// parent.
UiAnimal BuildUiAnimal(eng::World& w, eng::Transform* parent, const std::string& animal, glm::vec2 pos, float u) {
  UiAnimal a;
  a.animal = animal;
  const std::string dir = "animals/" + animal + "/";
  const Shape s = ShapeOf(animal);
  eng::Transform* root = Joint(w, ("Animal " + animal).c_str(), parent, pos);
  a.root = root;
  Picture(w, "shadow", root, "animals/common/shadow", "", glm::vec2(0.7f, 0.16f) * u, {0.f, 0.02f * u});
  // The body carries everything above the legs, so that a bob or a squash of
  // the body moves the head and arms with it.
  eng::Transform* tail = Joint(w, "tail", root, glm::vec2(0.2f, 0.2f) * u, -10.f);
  // The picture's middle is 0.4 of its height above the joint, so a tenth of it reaches below and
  // overlaps the body. For the cat, 0.48 high, that is from -0.048 to 0.432.
  Picture(w, "tail", tail, dir + "tail", "", s.tail * u, {0.f, s.tail.y * 0.4f * u}, true);
  a.tail = tail;
  // The legs hang on the root and not on the body, so the feet stay on the ground while the body
  // bobs.
  eng::Transform* legB = Joint(w, "legBack", root, glm::vec2(-0.13f, 0.1f) * u);
  Picture(w, "leg", legB, dir + "leg", "", glm::vec2(0.22f, 0.2f) * u, {0.f, 0.f});
  eng::Transform* legF = Joint(w, "legFront", root, glm::vec2(0.13f, 0.1f) * u);
  Picture(w, "leg", legF, dir + "leg", "", glm::vec2(0.22f, 0.2f) * u, {0.f, 0.f}, true);

  eng::Transform* body = Joint(w, "body", root, glm::vec2(0.f, 0.1f) * u);
  a.body = body;
  // Children draw in the order made: the body, the back arm, the head (ears
  // behind it, eyes on it), the front arm. Positions are from the hip (0, 0.1).
  Picture(w, "bodyArt", body, dir + "body_front", "", glm::vec2(0.58f, 0.48f) * u, {0.f, 0.24f * u});
  eng::Transform* armB = Joint(w, "armBack", body, glm::vec2(-0.27f, 0.38f) * u, -8.f);
  // The art is 0.3 long with its middle 0.13 below the shoulder, so it runs from 0.02 above the
  // joint to 0.28 below and swings from its top.
  Picture(w, "arm", armB, dir + "arm", "", glm::vec2(0.16f, 0.3f) * u, {0.f, -0.13f * u});
  a.armBack = armB;
  eng::Transform* neck = Joint(w, "neck", body, glm::vec2(0.f, 0.4f) * u);
  a.head = neck;
  // Turns a point measured from the feet into one measured from the neck, which is 0.1 + 0.4 = 0.5
  // up. The eyes at 0.84 come to 0.34. Moving the body or the neck means changing the 0.5 as well.
  auto onHead = [&](glm::vec2 q) { return (q - glm::vec2(0.f, 0.5f)) * u; };
  // The left ear leans left with a positive angle and the right one leans right with a negative,
  // so one splay value serves both.
  eng::Transform* earB = Joint(w, "earBack", neck, onHead({-s.earBaseX, s.earBaseY}), s.earSplay);
  Picture(w, "ear", earB, dir + "ear", "", s.ear * u, {0.f, s.ear.y / 2.f * u});
  eng::Transform* earF = Joint(w, "earFront", neck, onHead({s.earBaseX, s.earBaseY}), -s.earSplay);
  Picture(w, "ear", earF, dir + "ear", "", s.ear * u, {0.f, s.ear.y / 2.f * u}, true);
  a.earBack = earB;
  a.earFront = earF;
  Picture(w, "head", neck, dir + "head_front", "", glm::vec2(0.84f, 0.72f) * u, {0.f, 0.3f * u});
  eng::Transform* eyes = Joint(w, "eyes", neck, onHead({0.f, 0.84f}));
  a.eyes = Picture(w, "eyes", eyes, "animals/common/eyes_front_open", "", glm::vec2(0.46f, 0.18f) * u, {0.f, 0.f});

  eng::Transform* armF = Joint(w, "armFront", body, glm::vec2(0.27f, 0.38f) * u, 8.f);
  // The pickaxe's grip is in the paw, its handle along the arm.
  eng::Transform* grip = Joint(w, "grip", armF, glm::vec2(0.f, -0.25f) * u, 168.f);
  // Made before the arm's picture, so the paw covers the handle. The grip is turned by 168
  // degrees, almost upside down, and follows the arm.
  eng::Image* tool =
      Picture(w, "pickaxe", grip, "animals/common/pickaxe", "", glm::vec2(0.3f, 0.45f) * u, {0.f, 0.19f * u});
  a.pickaxe = &tool->gameObject();
  tool->gameObject().SetActive(false);
  Picture(w, "arm", armF, dir + "arm", "", glm::vec2(0.16f, 0.3f) * u, {0.f, -0.13f * u}, true);
  a.armFront = armF;
  return a;
}

// Changes the file name alone and keeps the variant, so the mouth stays in the dragon's skin.
void UiBoss::Roar(bool open) const {
  if (mouth) mouth->sprite.art = open ? "boss/dragon/mouth_open" : "boss/dragon/mouth";
}

// The skin is passed to every picture as its variant. Unlike the animal's, the dragon's legs hang
// on the body and move with it; the shadow stays on the root.
UiBoss BuildUiDragon(eng::World& w, eng::Transform* parent, glm::vec2 pos, float u, const std::string& skin) {
  // The dragon's parts as its rig lists them: joint (model units, at rest),
  // sprite size and the sprite's centre from the joint; far to near.
  UiBoss b;
  eng::Transform* root = Joint(w, "Dragon", parent, pos);
  b.root = root;
  Picture(w, "shadow", root, "boss/common/shadow", skin, glm::vec2(2.4f, 0.4f) * u, {0.f, 0.f});
  eng::Transform* body = Joint(w, "body", root, glm::vec2(0.f, 0.32f) * u);
  b.body = body;
  // Joints are written from the ground and converted to the body's own space here: a wing at 1.94
  // comes to 1.62. The 0.32 has to match the body joint's height above.
  auto at = [&](glm::vec2 p) { return (p - glm::vec2(0.f, 0.32f)) * u; };
  eng::Transform* wingL = Joint(w, "wingL", body, at({-0.44f, 1.94f}));
  Picture(w, "wing", wingL, "boss/dragon/wing", skin, glm::vec2(2.0f, 2.2f) * u, glm::vec2(-0.89f, 0.55f) * u);
  eng::Transform* wingR = Joint(w, "wingR", body, at({0.44f, 1.94f}));
  Picture(w, "wing", wingR, "boss/dragon/wing", skin, glm::vec2(2.0f, 2.2f) * u, glm::vec2(0.89f, 0.55f) * u, true);
  b.wingL = wingL;
  b.wingR = wingR;
  eng::Transform* tail = Joint(w, "tail", body, at({0.5f, 0.48f}));
  Picture(w, "tail", tail, "boss/dragon/tail", skin, glm::vec2(1.72f, 1.32f) * u, glm::vec2(0.77f, 0.43f) * u);
  b.tail = tail;
  eng::Transform* legL = Joint(w, "legL", body, at({-0.36f, 0.92f}));
  Picture(w, "leg", legL, "boss/dragon/leg", skin, glm::vec2(0.72f, 1.11f) * u, glm::vec2(-0.01f, -0.405f) * u);
  eng::Transform* legR = Joint(w, "legR", body, at({0.36f, 0.92f}));
  Picture(w, "leg", legR, "boss/dragon/leg", skin, glm::vec2(0.72f, 1.11f) * u, glm::vec2(0.01f, -0.405f) * u, true);
  // Wings, tail and legs come before this picture and show behind it; arms and head come after and
  // show in front.
  Picture(w, "bodyArt", body, "boss/dragon/body", skin, glm::vec2(1.64f, 1.92f) * u, glm::vec2(0.f, 0.85f) * u);
  eng::Transform* armL = Joint(w, "armL", body, at({-0.44f, 1.72f}));
  Picture(w, "arm", armL, "boss/dragon/arm", skin, glm::vec2(0.6f, 1.13f) * u, glm::vec2(-0.11f, -0.455f) * u);
  eng::Transform* armR = Joint(w, "armR", body, at({0.44f, 1.72f}));
  Picture(w, "arm", armR, "boss/dragon/arm", skin, glm::vec2(0.6f, 1.13f) * u, glm::vec2(0.11f, -0.455f) * u, true);
  b.armL = armL;
  b.armR = armR;
  eng::Transform* head = Joint(w, "head", body, at({0.f, 1.96f}));
  b.head = head;
  Picture(w, "headArt", head, "boss/dragon/head", skin, glm::vec2(2.4f, 2.0f) * u, glm::vec2(0.f, 0.89f) * u);
  // The same conversion for what rides on the head, whose joint is 1.96 up: the eyes at 2.74 come
  // to 0.78 and the mouth at 2.1 to 0.14.
  auto onHead = [&](glm::vec2 p) { return (p - glm::vec2(0.f, 1.96f)) * u; };
  eng::Transform* eyes = Joint(w, "eyes", head, onHead({0.f, 2.74f}));
  b.eyes = Picture(w, "eyes", eyes, "boss/dragon/eyes", skin, glm::vec2(0.96f, 0.41f) * u, glm::vec2(0.f, 0.015f) * u);
  eng::Transform* mouth = Joint(w, "mouth", head, onHead({0.f, 2.1f}));
  b.mouth = Picture(w, "mouth", mouth, "boss/dragon/mouth", skin, glm::vec2(0.8f, 0.61f) * u, glm::vec2(0.f, -0.175f) * u);
  return b;
}

}  // namespace scenes
